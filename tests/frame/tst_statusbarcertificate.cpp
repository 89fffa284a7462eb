// The certificate of a secure page as the status bar's secure pane shows
// it: fetched by a handshake of our own with a local TLS server.

#include "certificatedialog.h"

#include "failonwarnings.h"

#include <QFile>
#include <QSignalSpy>
#include <QSslKey>
#include <QSslServer>
#include <QTest>

using namespace Qt::StringLiterals;

// A QSslServer on the loopback address plays the secure site, with a certificate and key read once
// in initTestCase(). CCertificateFetcher is pointed at it, at a port nobody listens on and at
// addresses it has to refuse. Fetch() tells by its return value whether the address is accepted,
// and the result comes later through finished(). CCertificateDialog then turns a chain and its
// errors into the summary text.
class tst_StatusBarCertificate final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { FailOnWarnings(); }
    void initTestCase();
    void fetchesTheServersCertificate();
    void refusesWhatIsNotHttps_data();
    void refusesWhatIsNotHttps();
    void noServerGivesEmptyChain();

private:
    QSslCertificate m_certificate;
    QSslKey m_key;
};

void tst_StatusBarCertificate::initTestCase()
{
    // A skip in initTestCase() skips the tests of the whole class.
    if (!QSslSocket::supportsSsl())
        QSKIP("no TLS backend");
    // BW_TEST_DATA has to name the test data directory; without it the path starts at
    // /certificate/.
    const QString data = qEnvironmentVariable("BW_TEST_DATA") + u"/certificate/"_s;
    QFile certificate(data + u"localhost.crt"_s);
    QFile key(data + u"localhost.key"_s);
    QVERIFY(certificate.open(QIODevice::ReadOnly));
    QVERIFY(key.open(QIODevice::ReadOnly));
    m_certificate = QSslCertificate(&certificate, QSsl::Pem);
    // QSslKey has to be told the algorithm, so the stored key must be an RSA one. A key that can't
    // be decoded comes out null, which the check below catches.
    m_key = QSslKey(&key, QSsl::Rsa, QSsl::Pem);
    QVERIFY(!m_certificate.isNull());
    QVERIFY(!m_key.isNull());
}

void tst_StatusBarCertificate::fetchesTheServersCertificate()
{
    QSslServer server;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(m_certificate);
    configuration.setPrivateKey(m_key);
    server.setSslConfiguration(configuration);
    // No port is given, so the system picks a free one, and the address below takes it from
    // serverPort().
    QVERIFY(server.listen(QHostAddress::LocalHost));

    CCertificateFetcher fetcher;
    QSignalSpy finished(&fetcher, &CCertificateFetcher::finished);
    QVERIFY(fetcher.Fetch(QUrl(u"https://127.0.0.1:%1/page"_s.arg(server.serverPort()))));
    QVERIFY(finished.wait(10000));
    const auto chain = finished.first().at(0).value<QList<QSslCertificate>>();
    const auto errors = finished.first().at(1).value<QList<QSslError>>();
    QCOMPARE(chain.size(), 1);
    QCOMPARE(chain.first(), m_certificate);
    // Self-signed: the problem is told, not passed over.
    QVERIFY(!errors.isEmpty());

    CCertificateDialog dialog(QUrl(u"https://127.0.0.1/"_s));
    dialog.SetCertificates(chain, errors);
    const QString text = dialog.SummaryText();
    QVERIFY2(text.contains(u"発行先: 127.0.0.1 (Brambleway Test)"_s), qPrintable(text));
    QVERIFY(text.contains(u"証明書の検証で問題が見つかりました:"_s));
    // Looks for the first byte of the digest only, as two upper-case hex digits (0x3f gives 3F),
    // so the way the dialog separates the bytes doesn't matter.
    QVERIFY(text.contains(QString::fromLatin1(m_certificate.digest(QCryptographicHash::Sha256).toHex().toUpper().left(2))));
}

void tst_StatusBarCertificate::refusesWhatIsNotHttps_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("http") << u"http://127.0.0.1/"_s;
    QTest::newRow("file") << u"file:///tmp/x.html"_s;
    // The scheme is right here, but without a host there is nothing to connect to.
    QTest::newRow("no host") << u"https:///path"_s;
}

void tst_StatusBarCertificate::refusesWhatIsNotHttps()
{
    QFETCH(QString, address);
    CCertificateFetcher fetcher;
    QVERIFY(!fetcher.Fetch(QUrl(address)));
}

void tst_StatusBarCertificate::noServerGivesEmptyChain()
{
    // Listening and closing again yields a port number that was free a moment ago, so the
    // connection finds no server there.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    CCertificateFetcher fetcher;
    QSignalSpy finished(&fetcher, &CCertificateFetcher::finished);
    // An unreachable server is no reason to refuse the address: Fetch() accepts it, and the
    // failure arrives through finished() with an empty chain.
    QVERIFY(fetcher.Fetch(QUrl(u"https://127.0.0.1:%1/"_s.arg(port))));
    QVERIFY(finished.wait(15000));
    QVERIFY(finished.first().at(0).value<QList<QSslCertificate>>().isEmpty());
    CCertificateDialog dialog(QUrl(u"https://127.0.0.1/"_s));
    dialog.SetCertificates({}, {});
    QCOMPARE(dialog.SummaryText(), u"証明書を取得できませんでした。"_s);
}

QTEST_MAIN(tst_StatusBarCertificate)
#include "tst_statusbarcertificate.moc"
