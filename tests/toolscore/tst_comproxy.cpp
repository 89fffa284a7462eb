// The proxy list of "Proxy.ini" and the switch between the system's
// configuration, no proxy and a listed server: the texts applied, the stored
// mode applied at start (and its fallback), the messages of the commands, the
// saved file and the servers of the menu.

#include "comproxy.h"
#include "privateprofile.h"
#include "profile.h"
#include "testprofile.h"

#include <QFile>
#include <QNetworkProxy>
#include <QScopeGuard>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Stands in for the code that puts a setting into effect. It keeps each setting it is handed, in
// order, and answers with succeed, so a test can check both how often the component tried and how
// it reacts to a refusal.
struct RecordingApplier
{
    QList<ProxySetting> applied;
    // Read at each call of the applier, not when the applier is made, so a test can turn refusals
    // on and off for a component that already exists.
    bool succeed = true;

    // The returned function keeps a pointer to this recorder. The recorder must therefore outlive
    // the CComProxy that holds it and must not be moved, which is why the tests declare it before
    // the component.
    CComProxy::Applier applier()
    {
        return [this](const ProxySetting &setting) {
            // Recorded before the answer is given, so refused attempts count as well. The
            // "refused" column and the count appliedSoFar + 2 below depend on this.
            applied.append(setting);
            return succeed;
        };
    }
};

ProxyServerEntry Entry(const QString &address, const QString &port, const QString &bypass = QString(), bool local = false)
{
    ProxyServerEntry entry;
    entry.address = address;
    entry.port = port;
    entry.bypass = bypass;
    entry.local = local;
    return entry;
}

} // namespace

// Lets a Kind travel in a QVariant, which is how a test data column and QFETCH carry it. The macro
// specialises a global template, so it stands outside the anonymous namespace and ahead of the
// first use.
Q_DECLARE_METATYPE(ProxySetting::Kind)

class tst_ComProxy final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void texts_data();
    void texts();
    void storedServerAppliedAtStart();
    void storedModeThatCannotBeApplied_data();
    void storedModeThatCannotBeApplied();
    void switching();
    void saveAllKeepsLineBreaks();
    void saveAllWritesTheWholeFileAtOnce();
    void serverMenuItems();
    void applyToApplication_data();
    void applyToApplication();

private:
    bool WriteIni(const QByteArray &content) const { return m_profile.writeProfileFile(u"Proxy.ini"_s, content); }
    QByteArray ReadIni() const { return m_profile.readProfileFile(u"Proxy.ini"_s); }
    // Drops the cached profile data first, so the answer shows what a command really wrote and not
    // what an earlier read left in memory.
    QString Stored(const QString &section, const QString &key) const
    {
        PrivateProfile::clearCache();
        return PrivateProfile::readString(m_file, section, key);
    }

    // One profile serves all tests of the class, so a Proxy.ini written by one of them would be
    // seen by the next if init() did not remove it.
    TestProfile m_profile;
    QString m_file;
};

// QtTest calls this before each test function and again before each data row, so a row never
// starts with the file of the row before it.
void tst_ComProxy::init()
{
    QVERIFY(m_profile.isValid());
    // WriteIni() and ReadIni() reach the file through the test profile, while the component gets
    // this path. The tests need both to mean the same file.
    m_file = ProfilePaths::profileFile(u"Proxy.ini"_s);
    // The result is not checked because it is false when there is no file yet, which is the normal
    // case for the first test.
    QFile::remove(m_file);
    PrivateProfile::clearCache();
}

void tst_ComProxy::texts_data()
{
    QTest::addColumn<ProxyServerEntry>("entry");
    QTest::addColumn<QString>("proxy");
    QTest::addColumn<QString>("bypass");
    QTest::newRow("address and port, local") << Entry(u"proxy.example"_s, u"8080"_s, QString(), true)
                                             << u"proxy.example:8080"_s << u"<local>"_s;
    // Without a port the colon goes too, and without the local flag and a bypass list the bypass
    // text is empty.
    QTest::newRow("no port") << Entry(u"proxy.example"_s, QString()) << u"proxy.example"_s << QString();
    // A port alone names no server, so the text is empty and not ":8080". UseServer() refuses such
    // an entry further down.
    QTest::newRow("no address") << Entry(QString(), u"8080"_s) << QString() << QString();
    // The local mark comes first and is joined with a semicolon only when a list follows it:
    // "<local>" alone in the first row, "<local>;a.example;b.example" here.
    QTest::newRow("two entries, local") << Entry(u"p"_s, u"1"_s, u"a.example;b.example"_s, true) << u"p:1"_s
                                        << u"<local>;a.example;b.example"_s;
    QTest::newRow("line feeds go, returns stay") << Entry(u"p"_s, u"1"_s, u"a;\r\nb"_s) << u"p:1"_s << u"a;\rb"_s;
}

void tst_ComProxy::texts()
{
    QFETCH(ProxyServerEntry, entry);
    QFETCH(QString, proxy);
    QFETCH(QString, bypass);
    QCOMPARE(CComProxy::ProxyText(entry), proxy);
    QCOMPARE(CComProxy::BypassText(entry), bypass);
}

void tst_ComProxy::storedServerAppliedAtStart()
{
    QVERIFY(WriteIni("[Proxy]\r\nState=2\r\nIndex=1\r\nCount=2\r\n"
                     "[Index0000]\r\nProxy=first.example\r\nPort=3128\r\n"
                     "[Index0001]\r\nProxy=second.example\r\nPort=8080\r\nLocal=1\r\nBypass=a.example;\\nb.example\r\n"));
    RecordingApplier apply;
    CComProxy proxy(m_file, apply.applier());
    proxy.Load();
    QCOMPARE(proxy.CurrentMode(), CComProxy::ListedServer);
    QCOMPARE(proxy.Index(), 1);
    QCOMPARE(proxy.Entries().size(), 2);
    // The same bypass list takes three forms: \n as two characters in the file, a CR LF pair in
    // the loaded entry, and a lone CR in the applied text, because BypassText() drops line feeds.
    QCOMPARE(proxy.Entries().at(1).bypass, u"a.example;\r\nb.example"_s);
    // Exactly one setting is applied: a start with a usable server goes straight to it and does
    // not pass through the system's configuration first.
    QCOMPARE(apply.applied.size(), 1);
    QCOMPARE(apply.applied.at(0).kind, ProxySetting::Kind::Server);
    QCOMPARE(apply.applied.at(0).proxy, u"second.example:8080"_s);
    QCOMPARE(apply.applied.at(0).bypass, u"<local>;a.example;\rb.example"_s);
}

void tst_ComProxy::storedModeThatCannotBeApplied_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("applierSucceeds");
    QTest::addColumn<int>("refused"); // settings tried before the fallback
    // Begins with a key and not with a section, so it must follow the State and Index lines to
    // land in [Proxy]. Its own [Index0000] header then ends that section.
    const QByteArray oneServer = "Count=1\r\n[Index0000]\r\nProxy=p.example\r\nPort=1\r\n";
    QTest::newRow("index beyond the list") << "[Proxy]\r\nState=2\r\nIndex=5\r\n" + oneServer << true << 0;
    // Without an address there is no proxy text to apply, so the component falls back before it
    // asks the applier: 0 refused settings, 1 applied in all.
    QTest::newRow("server without address")
        << QByteArray("[Proxy]\r\nState=2\r\nIndex=0\r\nCount=1\r\n[Index0000]\r\nPort=1\r\n") << true << 0;
    // The applier sees two settings here, the server it refuses and then the system's
    // configuration.
    QTest::newRow("server refused") << "[Proxy]\r\nState=2\r\nIndex=0\r\n" + oneServer << false << 1;
    // The explicit QByteArray is needed because QtTest stores a bare string literal as a QString,
    // which would not fit the column's type.
    QTest::newRow("no proxy refused") << QByteArray("[Proxy]\r\nState=1\r\n") << false << 1;
    QTest::newRow("unknown mode") << QByteArray("[Proxy]\r\nState=7\r\n") << true << 0;
}

void tst_ComProxy::storedModeThatCannotBeApplied()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, applierSucceeds);
    QFETCH(int, refused);
    QVERIFY(WriteIni(ini));
    RecordingApplier apply;
    apply.succeed = applierSucceeds;
    CComProxy proxy(m_file, apply.applier());
    proxy.Load();
    // Where succeed is false the applier refuses the fallback too, and the mode still ends as
    // InternetOptions: the fallback does not depend on the answer.
    QCOMPARE(proxy.CurrentMode(), CComProxy::InternetOptions);
    // The system's configuration is applied last.
    QCOMPARE(apply.applied.size(), refused + 1);
    QCOMPARE(apply.applied.last().kind, ProxySetting::Kind::System);
    // The file keeps the old values until the next switch.
    PrivateProfile::clearCache();
    QFile file(m_file);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Compares the raw bytes, so even a rewrite with the same values in another order would fail.
    // The fallback must not replace the user's stored choice with State=0.
    QCOMPARE(file.readAll(), ini);
}

// One long sequence on a single component: each step starts from the mode, the file and the count
// of applied settings that the steps before it left.
void tst_ComProxy::switching()
{
    RecordingApplier apply;
    CComProxy proxy(m_file, apply.applier());
    proxy.Load(); // no file: the system's configuration
    QCOMPARE(apply.applied.size(), 1);
    QCOMPARE(apply.applied.at(0).kind, ProxySetting::Kind::System);
    QCOMPARE(proxy.UseInternetOptions(), 0); // already
    QCOMPARE(proxy.UseServer(0), CComProxy::NotChangedMessage); // no list
    // The entry without an address takes index 0, so the usable server has index 1. That makes the
    // stored Index=1 below distinguishable from a default of 0.
    proxy.AppendEntry(Entry(QString(), u"1"_s));
    proxy.AppendEntry(Entry(u"p.example"_s, u"8080"_s));
    QCOMPARE(proxy.UseServer(0), CComProxy::NotChangedMessage); // no address
    // Still only the setting from Load(): the repeated command and both calls of UseServer(0) were
    // answered without asking the applier.
    QCOMPARE(apply.applied.size(), 1);

    QCOMPARE(proxy.UseServer(1), 0);
    QCOMPARE(proxy.CurrentMode(), CComProxy::ListedServer);
    // A successful switch writes the mode and the index at once. No SaveAll() is needed for them.
    QCOMPARE(Stored(u"Proxy"_s, u"State"_s), u"2"_s);
    QCOMPARE(Stored(u"Proxy"_s, u"Index"_s), u"1"_s);

    apply.succeed = false;
    QCOMPARE(proxy.UseNoProxy(), CComProxy::NotChangedMessage);
    QCOMPARE(proxy.CurrentMode(), CComProxy::ListedServer);
    // This server is already in use, yet the refusal comes through. Choosing it again therefore
    // asks the applier anew, unlike UseInternetOptions(), which returns 0 early when nothing would
    // change.
    QCOMPARE(proxy.UseServer(1), CComProxy::NotChangedMessage);
    apply.succeed = true;
    QCOMPARE(proxy.UseNoProxy(), 0);
    QCOMPARE(apply.applied.last().kind, ProxySetting::Kind::Direct);
    QCOMPARE(Stored(u"Proxy"_s, u"State"_s), u"1"_s);
    QCOMPARE(proxy.UseNoProxy(), 0);
    // Taken after the repeated UseNoProxy(), so the counts below hold whether or not that repeat
    // applied the setting a second time.
    const qsizetype appliedSoFar = apply.applied.size();

    // Back to the system's configuration: applied at once, without a
    // message; a refused apply keeps the mode.
    apply.succeed = false;
    QCOMPARE(proxy.UseInternetOptions(), CComProxy::NotChangedMessage);
    QCOMPARE(proxy.CurrentMode(), CComProxy::NoProxy);
    // The file is written only after the applier agrees, so a refused switch leaves the stored
    // mode in step with the current one.
    QCOMPARE(Stored(u"Proxy"_s, u"State"_s), u"1"_s);
    apply.succeed = true;
    QCOMPARE(proxy.UseInternetOptions(), 0);
    // Two more settings: the refused attempt and the one that succeeded. The third call, made when
    // the mode is already set, adds none.
    QCOMPARE(apply.applied.size(), appliedSoFar + 2);
    QCOMPARE(apply.applied.last().kind, ProxySetting::Kind::System);
    QCOMPARE(proxy.CurrentMode(), CComProxy::InternetOptions);
    QCOMPARE(Stored(u"Proxy"_s, u"State"_s), u"0"_s);
    QCOMPARE(proxy.UseInternetOptions(), 0); // already
    QCOMPARE(apply.applied.size(), appliedSoFar + 2);
}

void tst_ComProxy::saveAllKeepsLineBreaks()
{
    // A section that is no part of the proxy list. It must be gone afterwards, which shows that
    // SaveAll() replaces the file and does not merge keys into it.
    QVERIFY(WriteIni("[Old]\r\nGone=1\r\n"));
    RecordingApplier apply;
    CComProxy proxy(m_file, apply.applier());
    proxy.AppendEntry(Entry(u"p.example"_s, u"8080"_s, u"a.example\r\nb.example"_s, true));
    proxy.AppendEntry(Entry(u"q.example"_s, QString()));
    proxy.SetIndex(1);
    QVERIFY(proxy.SaveAll());
    QVERIFY(Stored(u"Old"_s, u"Gone"_s).isEmpty());
    QCOMPARE(Stored(u"Proxy"_s, u"Count"_s), u"2"_s);
    QCOMPARE(Stored(u"Index0000"_s, u"Bypass"_s), u"a.example\\nb.example"_s);
    QCOMPARE(Stored(u"Index0000"_s, u"Local"_s), u"1"_s);
    QCOMPARE(Stored(u"Index0001"_s, u"Local"_s), u"0"_s);

    CComProxy again(m_file, apply.applier());
    again.Load();
    // Compares complete entries, so the missing port of the second server and the line break in
    // the first one's bypass must both survive the round trip.
    QCOMPARE(again.Entries(), proxy.Entries());
    QCOMPARE(again.Index(), 1);
}

void tst_ComProxy::saveAllWritesTheWholeFileAtOnce()
{
    // Has neither Port nor Local keys, and the list still loads with both servers: absent keys are
    // no error.
    const QByteArray old = "[Proxy]\r\nState=2\r\nIndex=1\r\nCount=2\r\n[Index0000]\r\nProxy=a.example\r\n"
                           "[Index0001]\r\nProxy=b.example\r\n";
    QVERIFY(WriteIni(old));
    RecordingApplier apply;
    CComProxy proxy(m_file, apply.applier());
    proxy.Load();
    QCOMPARE(proxy.Entries().size(), 2);

    // A list that cannot be stored in full leaves the old file as it was:
    // never a file that lost its servers part of the way.
    proxy.ClearEntries();
    proxy.AppendEntry(Entry(u"c.example"_s, u"1"_s));
    // A line feed in an address cannot be kept on one ini line. The bad entry comes second on
    // purpose: a writer that went key by key would already have changed the file for the first.
    proxy.AppendEntry(Entry(u"broken\nname"_s, u"2"_s));
    QVERIFY(!proxy.SaveAll());
    PrivateProfile::clearCache();
    QCOMPARE(ReadIni(), old);

    proxy.ClearEntries();
    proxy.AppendEntry(Entry(u"c.example"_s, u"1"_s, u"x\r\ny"_s, true));
    // The file loaded above had Index=1, but the new list holds one server, so 0 is the only index
    // that names an entry.
    proxy.SetIndex(0);
    QVERIFY(proxy.SaveAll());
    // State=2 is still the mode from Load(): clearing and refilling the list does not switch it.
    // The comparison also fixes the order of sections and keys, and the Port and Local keys the
    // old file lacked are now written.
    QCOMPARE(ReadIni(), QByteArray("[Proxy]\r\nState=2\r\nIndex=0\r\nCount=1\r\n[Index0000]\r\nProxy=c.example\r\n"
                                   "Port=1\r\nLocal=1\r\nBypass=x\\ny\r\n"));
}

void tst_ComProxy::serverMenuItems()
{
    RecordingApplier apply;
    CComProxy proxy(m_file, apply.applier());
    proxy.AppendEntry(Entry(u"a.example"_s, QString()));
    proxy.AppendEntry(Entry(QString(), u"1"_s));
    proxy.AppendEntry(Entry(u"c.example"_s, u"3128"_s));
    QCOMPARE(proxy.UseServer(2), 0);
    const QList<CComProxy::MenuItem> items = proxy.ServerMenuItems();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0).text, u"a.example"_s);
    // Commands are 43101 plus the index in the full list. The third entry gets 43101 + 2 = 43103
    // and 43102 stays unused, so a command leads back to its entry even though the menu skips one.
    QCOMPARE(items.at(0).command, 43101);
    QVERIFY(!items.at(0).checked);
    // The entry without an address keeps its number.
    QCOMPARE(items.at(1).text, u"c.example:3128"_s);
    QCOMPARE(items.at(1).command, 43103);
    QVERIFY(items.at(1).checked);
}

void tst_ComProxy::applyToApplication_data()
{
    using Kind = ProxySetting::Kind;
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("system");
    // The value -1 means that no application proxy is to be compared, so the host and port of such
    // a row are only fillers.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    // Held as an int because the column is one: QtTest compares the type of each value with that
    // of its column and does not convert an enum.
    const int http = QNetworkProxy::HttpProxy;
    QTest::newRow("system") << Kind::System << QString() << true << true << -1 << QString() << 0;
    QTest::newRow("no proxy") << Kind::Direct << QString() << true << false << int(QNetworkProxy::NoProxy) << QString()
                              << 0;
    QTest::newRow("host and port") << Kind::Server << u"p.example:8080"_s << true << false << http << u"p.example"_s
                                   << 8080;
    // A text without a port gets port 80, while the "empty port" row below, with a colon and
    // nothing after it, is refused.
    QTest::newRow("host alone") << Kind::Server << u"p.example"_s << true << false << http << u"p.example"_s << 80;
    QTest::newRow("IPv6 and port") << Kind::Server << u"[::1]:3128"_s << true << false << http << u"::1"_s << 3128;
    QTest::newRow("IPv6 alone") << Kind::Server << u"[::1]"_s << true << false << http << u"::1"_s << 80;
    QTest::newRow("port not a number") << Kind::Server << u"p.example:http"_s << false << true << -1 << QString() << 0;
    // Ports have 16 bits and end at 65535. A plain narrowing would turn 70000 into 4464 and apply
    // a wrong port without notice, so the range has to be checked first.
    QTest::newRow("port too large") << Kind::Server << u"p.example:70000"_s << false << true << -1 << QString() << 0;
    QTest::newRow("port only") << Kind::Server << u":8080"_s << false << true << -1 << QString() << 0;
    QTest::newRow("empty port") << Kind::Server << u"p.example:"_s << false << true << -1 << QString() << 0;
    // What users paste into the address field.
    QTest::newRow("http scheme and port") << Kind::Server << u"http://p.example:8080"_s << true << false << http
                                          << u"p.example"_s << 8080;
    // The scheme is recognised in either letter case and taken off before host and port are split.
    // Otherwise its own colon could be mistaken for the one before the port.
    QTest::newRow("http scheme in capitals") << Kind::Server << u"HTTP://p.example"_s << true << false << http
                                             << u"p.example"_s << 80;
    QTest::newRow("other scheme") << Kind::Server << u"socks5://p.example:1080"_s << false << true << -1 << QString()
                                  << 0;
    QTest::newRow("scheme alone") << Kind::Server << u"http://"_s << false << true << -1 << QString() << 0;
    // The last colon does give a valid port here, but "p.example/" is left as the host, and the
    // slash makes it unusable.
    QTest::newRow("address with a path") << Kind::Server << u"http://p.example/:8080"_s << false << true << -1
                                         << QString() << 0;
    QTest::newRow("blank inside the host") << Kind::Server << u"p example:8080"_s << false << true << -1 << QString()
                                           << 0;
    QTest::newRow("IPv6 without its closing bracket") << Kind::Server << u"[::1:8080"_s << false << true << -1
                                                      << QString() << 0;
    QTest::newRow("IPv6 with text after the bracket") << Kind::Server << u"[::1]x:8080"_s << false << true << -1
                                                      << QString() << 0;
    // Without brackets the last colon starts the port.
    QTest::newRow("IPv6 without brackets, port") << Kind::Server << u"::1:3128"_s << true << false << http << u"::1"_s
                                                 << 3128;
    // By the same rule the last colon leaves ":" as the host and 1 as the port, and that is
    // refused.
    QTest::newRow("IPv6 without brackets, no port") << Kind::Server << u"::1"_s << false << true << -1 << QString() << 0;
}

void tst_ComProxy::applyToApplication()
{
    QFETCH(ProxySetting::Kind, kind);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(bool, system);
    QFETCH(int, type);
    QFETCH(QString, host);
    QFETCH(int, port);
    // Each case starts from the system's configuration, as a start does.
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    // Both settings belong to the whole process. The guard restores them even when a failed
    // QCOMPARE or the early return below leaves the function, so no row affects the next.
    const auto reset = qScopeGuard([] {
        QNetworkProxyFactory::setUseSystemConfiguration(false);
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::DefaultProxy));
    });
    // The bypass text is empty in each row, so this test says nothing about how bypass entries are
    // treated.
    QCOMPARE(CComProxy::ApplyToApplication({kind, text, QString()}), ok);
    // A refused server leaves everything as it was.
    QCOMPARE(QNetworkProxyFactory::usesSystemConfiguration(), system);
    if (type < 0)
        return;
    const QNetworkProxy applied = QNetworkProxy::applicationProxy();
    QCOMPARE(int(applied.type()), type);
    // With no proxy there is no host or port to compare, and the type checked above is the whole
    // result.
    if (kind == ProxySetting::Kind::Server) {
        QCOMPARE(applied.hostName(), host);
        QCOMPARE(int(applied.port()), port);
    }
}

// Creates a QCoreApplication only, so the test runs without a display. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_ComProxy)
#include "tst_comproxy.moc"
