/*
 * Loads the proxy list and the chosen mode from an ini file, applies the choice and saves later
 * changes. Every choice is turned into a ProxySetting and handed to the applier, whose answer
 * decides whether mode and index change. The applier given by default, ApplyToApplication, parses
 * the server text and sets Qt's process-wide proxy. The options page edits the entries in memory,
 * and they reach the file only through SaveAll, whereas a menu choice saves just the mode and the
 * index.
 */
#include "comproxy.h"

#include "privateprofile.h"
#include "profile.h"
#include "settings.h"

#include <QFile>
#include <QNetworkProxy>

#include <optional>

using namespace Qt::StringLiterals;

CComProxy *g_pComProxy = nullptr;

namespace {

const QString Section = u"Proxy"_s;
constexpr int MaxChars = 2047;

QString EntrySection(int index)
{
    // Pads the number to four digits: entry 7 is kept in section "Index0007".
    return u"Index%1"_s.arg(index, 4, 10, QChar(u'0'));
}

QString Read(const QString &section, const QString &key, const QString &file)
{
    return ReadSettingString(section, key, QString(), file, MaxChars);
}

} // namespace

CComProxy::CComProxy(const QString &file, Applier applier)
    : m_file(file), m_apply(std::move(applier))
{
}

bool CComProxy::InitInstance()
{
    if (!g_pComProxy) {
        g_pComProxy = new CComProxy(ProfilePaths::profileFile(u"Proxy.ini"_s));
        g_pComProxy->Load();
    }
    return true;
}

void CComProxy::ExitInstance()
{
    // The proxy in effect stays until the process ends.
    delete g_pComProxy;
    g_pComProxy = nullptr;
}

void CComProxy::Load()
{
    const int mode = int(ReadSettingInt(Section, u"State"_s, 0, m_file));
    m_index = int(ReadSettingInt(Section, u"Index"_s, 0, m_file));
    const int count = int(ReadSettingInt(Section, u"Count"_s, 0, m_file));
    // Load may run again on the same object; without this the list would grow by a second copy.
    m_entries.clear();
    for (int i = 0; i < count; ++i) {
        const QString section = EntrySection(i);
        ProxyServerEntry entry;
        entry.address = Read(section, u"Proxy"_s, m_file);
        entry.port = Read(section, u"Port"_s, m_file);
        entry.local = ReadSettingInt(section, u"Local"_s, 0, m_file) != 0;
        // An ini value is a single line, so the file holds a line break as a backslash and an "n".
        // SaveAll does the reverse.
        entry.bypass = Read(section, u"Bypass"_s, m_file).replace(u"\\n"_s, u"\r\n"_s);
        m_entries.append(entry);
    }
    // The file is not rewritten when the stored mode cannot be applied.
    m_mode = InternetOptions;
    // This has to follow the reading of the entries, because ApplyServer looks the index up in the
    // list. A stored mode other than 1 or 2 matches neither test and leaves the system's
    // configuration.
    if (mode == NoProxy && ApplyDirect())
        m_mode = NoProxy;
    if (mode == ListedServer && ApplyServer(m_index))
        m_mode = ListedServer;
    if (m_mode == InternetOptions)
        m_apply({ProxySetting::Kind::System, {}, {}});
}

bool CComProxy::ApplyDirect() const
{
    return m_apply({ProxySetting::Kind::Direct, {}, {}});
}

bool CComProxy::ApplyServer(int index) const
{
    if (index < 0 || index >= m_entries.size())
        return false;
    const ProxyServerEntry &entry = m_entries.at(index);
    const QString proxy = ProxyText(entry);
    // An entry without an address gives an empty text and fails before the applier is called.
    return !proxy.isEmpty() && m_apply({ProxySetting::Kind::Server, proxy, BypassText(entry)});
}

int CComProxy::UseInternetOptions()
{
    if (m_mode == InternetOptions)
        return 0;
    // Nothing is applied here: the proxy in effect stays, the new mode is only saved for the next
    // start, and the returned message id tells the user so.
    m_mode = InternetOptions;
    SaveStateAndIndex();
    return RestartMessage;
}

int CComProxy::UseNoProxy()
{
    if (m_mode == NoProxy)
        return 0;
    if (!ApplyDirect())
        return NotChangedMessage;
    m_mode = NoProxy;
    SaveStateAndIndex();
    return 0;
}

int CComProxy::UseServer(int index)
{
    // Applying comes first, so a refusal leaves the mode, the index and the file as they were.
    // Unlike the other two choices, this one has no early return for the current mode, so choosing
    // the same server again applies its entry as it now stands.
    if (!ApplyServer(index))
        return NotChangedMessage;
    m_mode = ListedServer;
    m_index = index;
    SaveStateAndIndex();
    return 0;
}

bool CComProxy::SaveStateAndIndex() const
{
    return WriteSettingInt(Section, u"State"_s, m_mode, m_file) && WriteSettingInt(Section, u"Index"_s, m_index, m_file);
}

bool CComProxy::SaveAll() const
{
    // Starting from no file also gets rid of the sections of entries that have since left the
    // list. The cache is cleared so that the writes below do not build on the removed file's
    // contents.
    QFile::remove(m_file);
    PrivateProfile::clearCache();
    bool ok = SaveStateAndIndex() && WriteSettingInt(Section, u"Count"_s, int(m_entries.size()), m_file);
    for (int i = 0; ok && i < m_entries.size(); ++i) {
        const ProxyServerEntry &entry = m_entries.at(i);
        QString bypass = entry.bypass;
        bypass.replace(u"\r\n"_s, u"\\n"_s);
        // The inUse mark is not written, so it is false again after the next Load.
        ok = WriteSettingSection(EntrySection(i),
                                 {{u"Proxy"_s, entry.address},
                                  {u"Port"_s, entry.port},
                                  {u"Local"_s, QString::number(entry.local ? 1 : 0)},
                                  {u"Bypass"_s, bypass}},
                                 m_file);
    }
    return ok;
}

QList<CComProxy::MenuItem> CComProxy::ServerMenuItems() const
{
    QList<MenuItem> items;
    for (int i = 0; i < m_entries.size() && i < MaxServers; ++i) {
        const QString text = ProxyText(m_entries.at(i));
        if (text.isEmpty())
            continue; // no address: no item, but the entry keeps its number
        // The command follows the position in the list, not in the menu. If entry 0 has no
        // address, entry 1 still gets 43102, and subtracting 43101 gives the index for UseServer.
        items.append({text, FirstServerCommand + i, m_mode == ListedServer && i == m_index});
    }
    return items;
}

QString CComProxy::ProxyText(const ProxyServerEntry &entry)
{
    if (entry.address.isEmpty())
        return QString();
    return entry.port.isEmpty() ? entry.address : entry.address + u':' + entry.port;
}

QString CComProxy::BypassText(const ProxyServerEntry &entry)
{
    QString rest = entry.bypass;
    rest.remove(u'\n');
    if (!entry.local)
        return rest;
    // With local set, "a;b" becomes "<local>;a;b".
    return rest.isEmpty() ? u"<local>"_s : u"<local>;"_s + rest;
}

namespace {

// "host", "host:port", "[v6]" or "[v6]:port"; the port 80 when none is given.
std::optional<QNetworkProxy> HttpProxyOf(const QString &text)
{
    QString host = text;
    QString port;
    // The brackets keep the colons of an IPv6 address apart from the one before the port:
    // "[::1]:8080" gives host "::1" and port "8080".
    if (host.startsWith(u'[')) {
        const qsizetype close = host.indexOf(u']');
        if (close < 0)
            return std::nullopt;
        const QString rest = host.mid(close + 1);
        if (!rest.isEmpty() && !rest.startsWith(u':'))
            return std::nullopt;
        port = rest.mid(1);
        host = host.mid(1, close - 1);
        // Port 80 is used only when nothing follows the bracket. With "[::1]:" the port stays
        // empty and is refused below.
        if (rest.isEmpty())
            port = u"80"_s;
    } else if (const qsizetype colon = host.lastIndexOf(u':'); colon >= 0) {
        port = host.mid(colon + 1);
        host.truncate(colon);
    } else {
        port = u"80"_s;
    }
    bool ok = false;
    const uint number = port.toUInt(&ok);
    // The range is checked before the cast, since quint16 would turn 65536 into 0.
    if (host.isEmpty() || !ok || number == 0 || number > 65535)
        return std::nullopt;
    return QNetworkProxy(QNetworkProxy::HttpProxy, host, quint16(number));
}

} // namespace

bool CComProxy::ApplyToApplication(const ProxySetting &setting)
{
    // The engine follows the application proxy's host and port only; Qt's
    // proxy has no bypass list, so the bypass text is not applied here (the
    // engine itself never sends loopback addresses through a proxy).
    switch (setting.kind) {
    case ProxySetting::Kind::System:
        QNetworkProxyFactory::setUseSystemConfiguration(true);
        return true;
    case ProxySetting::Kind::Direct:
        // The system lookup is switched off so that the application proxy set next is the one
        // used.
        QNetworkProxyFactory::setUseSystemConfiguration(false);
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        return true;
    case ProxySetting::Kind::Server:
        break;
    }
    // The text is parsed before anything is switched, so a text that gives no proxy leaves the
    // current one in effect.
    const std::optional<QNetworkProxy> proxy = HttpProxyOf(setting.proxy);
    if (!proxy)
        return false;
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    QNetworkProxy::setApplicationProxy(*proxy);
    return true;
}
