/*
 * Fetches a server's certificate chain by a separate TLS handshake and shows it in a dialog.
 * ShowForPage creates both objects, joins finished() to SetCertificates and starts Fetch. In the
 * fetcher, success, verification errors, socket errors and the timeout all end in finish(), and
 * m_done lets just the first of them through. In the dialog, rows of m_path are indexes into
 * m_chain, so selecting a row fills the details through showCertificate.
 */
#include "certificatedialog.h"

#include "stringtable.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QSslSocket>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kCaption = 34521;
constexpr int kIssuedTo = 34522;
constexpr int kIssuedBy = 34523;
constexpr int kValidity = 34524;
constexpr int kSerial = 34525;
constexpr int kFingerprint = 34526;
// showCertificate fills two place markers in this text: the start, then the end of validity.
constexpr int kValidityRange = 34527;
constexpr int kFetching = 34528;
constexpr int kFetchFailed = 34529;
constexpr int kProblems = 34530;
constexpr int kPath = 34531;

QString nameOf(const QSslCertificate &certificate, bool subject)
{
    const auto info = [&](QSslCertificate::SubjectInfo field) {
        return (subject ? certificate.subjectInfo(field) : certificate.issuerInfo(field)).join(u", "_s);
    };
    const QString common = info(QSslCertificate::CommonName);
    const QString organisation = info(QSslCertificate::Organization);
    // The organisation follows in brackets only when it adds something: "example.org (Example)",
    // but plain "Example" when both are the same.
    if (organisation.isEmpty() || organisation == common)
        return common;
    return common + u" (" + organisation + u')';
}

QString fingerprint(const QSslCertificate &certificate)
{
    const QByteArray digest = certificate.digest(QCryptographicHash::Sha256).toHex().toUpper();
    QStringList pairs;
    // Two hex digits per byte: 0A1BFF becomes 0A:1B:FF, and a SHA-256 digest gives 32 pairs.
    for (qsizetype i = 0; i < digest.size(); i += 2)
        pairs.append(QString::fromLatin1(digest.mid(i, 2)));
    return pairs.join(u':');
}

} // namespace

CCertificateFetcher::CCertificateFetcher(QObject *parent)
    : QObject(parent)
{
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(TimeoutMs);
    connect(&m_timeout, &QTimer::timeout, this, &CCertificateFetcher::finish);
}

CCertificateFetcher::~CCertificateFetcher()
{
    // Set before the socket goes, so that a signal sent while it is torn down can't emit
    // finished() from a dying object.
    m_done = true;
    delete m_socket;
}

bool CCertificateFetcher::Fetch(const QUrl &page)
{
    // On false no signal follows, so the caller must report the failure itself.
    if (page.scheme() != u"https"_s || page.host().isEmpty() || !QSslSocket::supportsSsl())
        return false;
    delete m_socket;
    m_chain.clear();
    m_errors.clear();
    m_done = false;
    m_socket = new QSslSocket(this);
    connect(m_socket, &QSslSocket::encrypted, this, [this] {
        m_chain = m_socket->peerCertificateChain();
        finish();
    });
    // A problem is shown, never passed over: the handshake stops there with
    // the chain the server sent.
    connect(m_socket, &QSslSocket::sslErrors, this, [this](const QList<QSslError> &errors) {
        m_errors = errors;
        m_chain = m_socket->peerCertificateChain();
        finish();
    });
    // The chain is still empty here, which the dialog shows as a failed fetch; the same goes for
    // the timeout.
    connect(m_socket, &QAbstractSocket::errorOccurred, this, [this] { finish(); });
    m_socket->connectToHostEncrypted(page.host(), quint16(page.port(443)));
    m_timeout.start();
    return true;
}

void CCertificateFetcher::finish()
{
    if (m_done)
        return;
    m_done = true;
    m_timeout.stop();
    if (m_socket) {
        // Disconnected first, as abort() may signal again. finish() can run inside one of the
        // socket's own signals, so the socket is deleted later, from the event loop.
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    Q_EMIT finished(m_chain, m_errors);
}

CCertificateDialog::CCertificateDialog(const QUrl &page, QWidget *parent)
    : QDialog(parent)
{
    // Closing destroys the dialog, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(LoadString(kCaption) + u" - "_s + page.host());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(LoadString(kPath), this));
    m_path = new QListWidget(this);
    m_path->setMaximumHeight(80);
    layout->addWidget(m_path);
    m_details = new QLabel(LoadString(kFetching), this);
    m_details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_details->setWordWrap(true);
    layout->addWidget(m_details);
    m_problems = new QLabel(this);
    m_problems->setWordWrap(true);
    m_problems->hide();
    layout->addWidget(m_problems);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    connect(m_path, &QListWidget::currentRowChanged, this, &CCertificateDialog::showCertificate);
    resize(460, 360);
}

void CCertificateDialog::SetCertificates(const QList<QSslCertificate> &chain, const QList<QSslError> &errors)
{
    // Stored before the list is filled: setCurrentRow(0) below leads to showCertificate, which
    // reads it.
    m_chain = chain;
    m_path->clear();
    if (chain.isEmpty()) {
        m_details->setText(LoadString(kFetchFailed));
    } else {
        for (const QSslCertificate &certificate : chain)
            m_path->addItem(nameOf(certificate, true));
        m_path->setCurrentRow(0);
    }
    if (!errors.isEmpty()) {
        QStringList lines{LoadString(kProblems)};
        for (const QSslError &error : errors)
            lines.append(error.errorString());
        m_problems->setText(lines.join(u'\n'));
        m_problems->show();
    }
}

void CCertificateDialog::showCertificate(int index)
{
    // A list without a current row reports -1, for example when it is cleared.
    if (index < 0 || index >= m_chain.size())
        return;
    const QSslCertificate &certificate = m_chain.at(index);
    // Fixed, so the dates look the same whatever the system's locale is; the times are shown in
    // local time.
    const QLocale locale(QLocale::Japanese, QLocale::Japan);
    const QString validity = LoadString(kValidityRange)
                                 .arg(locale.toString(certificate.effectiveDate().toLocalTime(), QLocale::ShortFormat),
                                      locale.toString(certificate.expiryDate().toLocalTime(), QLocale::ShortFormat));
    const QStringList lines{
        LoadString(kIssuedTo) + u' ' + nameOf(certificate, true),
        LoadString(kIssuedBy) + u' ' + nameOf(certificate, false),
        LoadString(kValidity) + u' ' + validity,
        LoadString(kSerial) + u' ' + QString::fromLatin1(certificate.serialNumber()),
        LoadString(kFingerprint) + u' ' + fingerprint(certificate),
    };
    m_details->setText(lines.join(u'\n'));
}

QString CCertificateDialog::SummaryText() const
{
    // isVisible() is false until the dialog itself is shown, so the text is checked too.
    return m_details->text() + (m_problems->isVisible() || !m_problems->text().isEmpty() ? u"\n"_s + m_problems->text() : QString());
}

CCertificateDialog *CCertificateDialog::ShowForPage(const QUrl &page, QWidget *parent)
{
    auto *dialog = new CCertificateDialog(page, parent);
    // As a child of the dialog the fetcher goes with it, which ends a handshake still running when
    // the user closes the dialog.
    auto *fetcher = new CCertificateFetcher(dialog);
    connect(fetcher, &CCertificateFetcher::finished, dialog, &CCertificateDialog::SetCertificates);
    // Nothing was started and no signal will come, so the failure text is set here.
    if (!fetcher->Fetch(page))
        dialog->SetCertificates({}, {});
    dialog->show();
    return dialog;
}
