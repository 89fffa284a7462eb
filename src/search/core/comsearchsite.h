#pragma once

// The search sites: the ordered list of site lines (separators between
// groups), the current site, and the shortcut letters, kept in
// "SearchSite.ini", section "Site": "State" (current index), "Index" (number
// of lines) and "Index0000", "Index0001", ... Without "Index" the three
// built-in sites are used. Reached through g_pComSearchSite; a test may
// construct its own over any file.
//
// Threading: user-interface thread only.

#include "searchsiteline.h"

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <optional>

class CComSearchSite final : public QObject
{
    Q_OBJECT

public:
    // The site menu gives line i the command id 42201 + i; it lists at most
    // this many.
    static constexpr int MaxLines = 300;
    // The longest name and template the options page takes.
    static constexpr int MaxNameLength = 260;
    static constexpr int MaxTemplateLength = 2048;

    explicit CComSearchSite(const QString &file);

    // Creates g_pComSearchSite over ProfilePaths' "SearchSite.ini" and loads it.
    static bool InitInstance();
    static void ExitInstance(); // safe when absent

    // Reads the list again; lines that do not parse are skipped.
    void Load();

    int Count() const { return int(m_lines.size()); }
    QString Line(int index) const { return m_lines.value(index); }
    std::optional<SearchSiteLine> Site(int index) const;

    int Current() const { return m_current; }
    void SetCurrent(int index) { m_current = index; }
    // nullopt when the current index is outside the list.
    std::optional<SearchSiteLine> CurrentSite() const { return Site(m_current); }

    bool HasLetter(QChar letter) const { return SiteIndexOfLetter(letter) >= 0; }
    std::optional<SearchSiteLine> SiteOfLetter(QChar letter) const { return Site(SiteIndexOfLetter(letter)); }

    // Appends a site; a letter that already has a site is not given again.
    void AddSite(int encoding, const QString &name, const QString &urlTemplate, QChar letter);
    // The add dialog: parses "name|template|encoding", adds the site without
    // a letter and saves all lines. False (nothing changed) when the text
    // does not give a site.
    bool AddSiteFromText(const QString &text);
    // Empties the list and the letters (the options page then adds its rows).
    void Clear();
    // The options page's list: every site appended in order (a letter taken
    // by an earlier site is dropped), current set to the given index, "State"
    // and all lines saved, and sitesChanged() announced.
    bool ReplaceSites(const QList<SearchSiteLine> &sites, int current);

    bool SaveCurrent() const;
    // "State", "Index" and every line, replacing the whole section.
    bool SaveAll() const;

Q_SIGNALS:
    // The list was replaced or a site added: menus of the sites are rebuilt.
    void sitesChanged();

private:
    int SiteIndexOfLetter(QChar letter) const;
    void Append(const QString &line, QChar letter);

    QString m_file;
    QList<QString> m_lines;
    int m_current = 0;
    std::array<quint16, 26> m_letters{}; // site index + 1 for "A" to "Z"; 0: none
};

extern CComSearchSite *g_pComSearchSite;
