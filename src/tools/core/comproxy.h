#pragma once

// The proxy servers of "Proxy.ini" and the proxy every browser window of
// this process uses: the system's configuration (mode 0, the default), no
// proxy (1), or one server of the list (2). The switch is process-wide (Qt's
// application proxy, which the engine follows). The start applies the
// stored mode; every switch, back to the system's configuration too, takes
// effect at once. Reached through g_pComProxy; a test may construct its own
// with an applier of its own.
//
// Threading: user-interface thread only.

#include <QList>
#include <QString>

#include <functional>

struct ProxyServerEntry
{
    QString address;
    QString port; // may be empty
    QString bypass; // ";"-separated, line breaks allowed
    bool local = false; // local addresses bypass the proxy
    bool inUse = false; // the options page's mark while it edits the list

    bool operator==(const ProxyServerEntry &) const = default;
};

// What is applied: the system's configuration, no proxy, or a server
// "host[:port]" with its bypass text.
struct ProxySetting
{
    enum class Kind { System, Direct, Server };
    Kind kind = Kind::System;
    QString proxy;
    QString bypass;
};

class CComProxy final
{
public:
    enum Mode : int { InternetOptions = 0, NoProxy = 1, ListedServer = 2 };
    static constexpr int FirstServerCommand = 43101;
    static constexpr int MaxServers = 100; // commands 43101-43200
    static constexpr int NotChangedMessage = 38505;

    // Applies a setting; false when it cannot be.
    using Applier = std::function<bool(const ProxySetting &)>;

    CComProxy(const QString &file, Applier applier = ApplyToApplication);

    // Creates g_pComProxy over "Proxy.ini" of the profile, loads it and
    // applies the stored mode.
    static bool InitInstance();
    static void ExitInstance(); // safe when absent

    // Reads the file and applies the stored mode; a mode that cannot be
    // applied falls back to 0 (the system's configuration) in memory, the
    // file keeps it.
    void Load();

    // Commands 32881, 32882 and 43101 + index: the message id to show, or 0.
    int UseInternetOptions();
    int UseNoProxy();
    int UseServer(int index);

    Mode CurrentMode() const { return m_mode; }
    int Index() const { return m_index; }
    const QList<ProxyServerEntry> &Entries() const { return m_entries; }

    // The options page: a new list, then the index, then SaveAll.
    void ClearEntries() { m_entries.clear(); }
    void AppendEntry(const ProxyServerEntry &entry) { m_entries.append(entry); }
    void SetIndex(int index) { m_index = index; }

    bool SaveStateAndIndex() const;
    // Writes the whole file at once, atomically.
    bool SaveAll() const;

    struct MenuItem
    {
        QString text;
        int command = 0;
        bool checked = false;
    };
    // The server items of the submenu (after 32881 and 32882 and a
    // separator): one per entry with an address.
    QList<MenuItem> ServerMenuItems() const;

    // "address:port", the address alone without a port, empty without an address.
    static QString ProxyText(const ProxyServerEntry &entry);
    // The bypass text without line feeds, "<local>" first when local is set.
    static QString BypassText(const ProxyServerEntry &entry);
    // The default applier.
    static bool ApplyToApplication(const ProxySetting &setting);

private:
    bool ApplyDirect() const;
    // False for an index outside the list or an entry without an address.
    bool ApplyServer(int index) const;

    QString m_file;
    Applier m_apply;
    QList<ProxyServerEntry> m_entries;
    Mode m_mode = InternetOptions;
    int m_index = 0;
};

extern CComProxy *g_pComProxy;
