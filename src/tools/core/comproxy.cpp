#include "comproxy.h"

#include "privateprofile.h"
#include "profile.h"
#include "settings.h"

#include <QNetworkProxy>
#include <QUrl>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

CComProxy *g_pComProxy = nullptr;

namespace {

const QString Section = u"Proxy"_s;
constexpr int MaxChars = 2047;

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
    // No more entries than the menu has ids for; of those, only the sections
    // that exist are read (a damaged huge "Count" must not stall the start).
    const qint64 count = std::clamp<qint64>(ReadSettingInt(Section, u"Count"_s, 0, m_file), 0, MaxServers);
    const QList<qint64> stored = IndexedNumbers(PrivateProfile::sectionNames(m_file), count);
    m_entries.clear();
    m_entries.resize(count);
    for (qint64 i : stored) {
        const QString section = IndexedName(int(i));
        ProxyServerEntry &entry = m_entries[i];
        entry.address = Read(section, u"Proxy"_s, m_file);
        entry.port = Read(section, u"Port"_s, m_file);
        entry.local = ReadSettingInt(section, u"Local"_s, 0, m_file) != 0;
        entry.bypass = Read(section, u"Bypass"_s, m_file).replace(u"\\n"_s, u"\r\n"_s);
    }
    // The file is not rewritten when the stored mode cannot be applied.
    m_mode = InternetOptions;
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
    // Qt can hand the engine the system's configuration again at once, so
    // there is nothing to restart for.
    if (!m_apply({ProxySetting::Kind::System, {}, {}}))
        return NotChangedMessage;
    m_mode = InternetOptions;
    SaveStateAndIndex();
    return 0;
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
    // One atomic write of the whole file: a crash keeps the old list or the
    // new one, never a part of either.
    QList<std::pair<QString, QList<std::pair<QString, QString>>>> sections;
    sections.reserve(m_entries.size() + 1);
    sections.append({Section,
                     {{u"State"_s, QString::number(m_mode)},
                      {u"Index"_s, QString::number(m_index)},
                      {u"Count"_s, QString::number(m_entries.size())}}});
    for (int i = 0; i < m_entries.size(); ++i) {
        const ProxyServerEntry &entry = m_entries.at(i);
        QString bypass = entry.bypass;
        bypass.replace(u"\r\n"_s, u"\\n"_s);
        sections.append({IndexedName(i),
                         {{u"Proxy"_s, entry.address},
                          {u"Port"_s, entry.port},
                          {u"Local"_s, QString::number(entry.local ? 1 : 0)},
                          {u"Bypass"_s, bypass}}});
    }
    return WriteSettingFile(sections, m_file);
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
// An "http://" in front is what users copy from a proxy's documentation and
// names the only kind there is; any other scheme, and a host name no URL
// could carry (blanks, slashes), is refused rather than handed on to fail
// on every request.
std::optional<QNetworkProxy> HttpProxyOf(const QString &text)
{
    QString host = text;
    if (host.startsWith(u"http://"_s, Qt::CaseInsensitive))
        host.remove(0, 7);
    else if (host.contains(u"://"_s))
        return std::nullopt;
    QString port;
    if (host.startsWith(u'[')) {
        const qsizetype close = host.indexOf(u']');
        if (close < 0)
            return std::nullopt;
        const QString rest = host.mid(close + 1);
        if (!rest.isEmpty() && !rest.startsWith(u':'))
            return std::nullopt;
        port = rest.mid(1);
        host = host.mid(1, close - 1);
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
    if (host.isEmpty() || !ok || number == 0 || number > 65535)
        return std::nullopt;
    QUrl check;
    check.setHost(host, QUrl::StrictMode);
    if (!check.isValid() || check.host().isEmpty())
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
