#pragma once

// Search query linkage: URL prefixes that mark a search result address, each
// with the parameter that holds the words ("q=") and their encoding, and a
// switch for the whole feature. Kept in "SearchSite.ini", section "Query":
// "Enable", "Index" and "Index0000", ... Without "Index" the three built-in
// entries are used. Reached through g_pComSearchQuery; a test may construct
// its own over any file.
//
// Threading: user-interface thread only.

#include <QList>
#include <QString>

#include <optional>

struct SearchQueryEntry
{
    QString prefix; // counts only when longer than 8 characters
    QString queryName; // with its "=", or empty: the text after the last "/"
    int encoding = 0; // 0 to 3 (SearchEncoding)

    bool operator==(const SearchQueryEntry &) const = default;

    // Exactly three fields, the third 0 to 3; nullopt otherwise.
    static std::optional<SearchQueryEntry> Parse(const QString &line);
    QString Format() const; // "%s\t%s\t%d"
};

class CComSearchQuery final
{
public:
    explicit CComSearchQuery(const QString &file);

    // Creates g_pComSearchQuery over the profile's "SearchSite.ini" and loads it.
    static bool InitInstance();
    static void ExitInstance(); // safe when absent

    void Load();
    bool Save() const;

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    const QList<SearchQueryEntry> &Entries() const { return m_entries; }
    void SetEntries(const QList<SearchQueryEntry> &entries) { m_entries = entries; }

    // The searched words of a result address: the first entry that yields a
    // value decides; nullopt when none does, or when its value is empty or
    // cannot be decoded.
    std::optional<QString> WordsOf(const QString &url) const;

private:
    QString m_file;
    bool m_enabled = true;
    QList<SearchQueryEntry> m_entries;
};

extern CComSearchQuery *g_pComSearchQuery;
