#pragma once

// The extra search buttons of "SearchButton.ini" in the profile folder: a
// plain text file in the history's text form, one button per line of four
// tab-separated fields, none empty: a flag 0 or 1, two texts and an encoding
// number 0 to 3. Other lines are skipped. Each line with flag 1 gets the
// command id 42501 plus the number of earlier lines with flag 1; reading
// stops once 300 such lines are taken. The program never writes the file.
// Reached through g_pComSearchButton; a test may construct its own.
//
// Threading: user-interface thread only.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct SearchButtonLine
{
    bool shown = false; // the flag
    QString first;
    QString second;
    int encoding = 0; // 0 to 3 (SearchEncoding)
    int command = 0; // 42501 and up for a shown line, 0 otherwise

    bool operator==(const SearchButtonLine &) const = default;

    // nullopt unless the line has exactly four non-empty fields, a flag 0 or
    // 1 and an encoding 0 to 3. The command is left 0.
    static std::optional<SearchButtonLine> Parse(const QString &line);
};

class CComSearchButton final
{
public:
    static constexpr int FirstCommand = 42501;
    static constexpr int MaxShownLines = 300;

    explicit CComSearchButton(const QString &file);

    // Creates g_pComSearchButton over the profile's "SearchButton.ini" and
    // reads it (a missing or unreadable file gives no buttons).
    static bool InitInstance();
    static void ExitInstance(); // safe when absent

    void Load();
    const QList<SearchButtonLine> &Lines() const { return m_lines; }
    // The lines with flag 1, each with its command id: the bar keeps one
    // place for each after its own.
    int ShownCount() const { return m_shown; }

    static QList<SearchButtonLine> ParseLines(const QByteArray &bytes);

private:
    QString m_file;
    QList<SearchButtonLine> m_lines;
    int m_shown = 0;
};

extern CComSearchButton *g_pComSearchButton;
