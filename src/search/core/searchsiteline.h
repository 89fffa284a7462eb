#pragma once

// One search site as "SearchSite.ini" keeps it: a line of four tab-separated
// fields (encoding number, name, URL template, shortcut letter "A"-"Z" or
// nothing), and the text the add dialog takes ("name|template|encoding").

#include <QChar>
#include <QString>

#include <optional>

struct SearchSiteLine
{
    static constexpr int SeparatorEncoding = 65535;

    int encoding = 0; // 0 to 3 (SearchEncoding), or SeparatorEncoding
    QString name;
    QString urlTemplate;
    QChar letter; // null: no shortcut

    bool IsSeparator() const { return encoding == SeparatorEncoding; }

    // nullopt when the line does not parse: more than four fields, an
    // encoding other than 0-3 and 65535, or a fourth field that is not one
    // capital letter. Missing fields are empty.
    static std::optional<SearchSiteLine> Parse(const QString &line);
    // All four fields; the fourth empty without a letter.
    static QString Format(int encoding, const QString &name, const QString &urlTemplate, QChar letter);
    QString Format() const { return Format(encoding, name, urlTemplate, letter); }

    // The add dialog's text: name, template and encoding (0 to 3, starting
    // with a digit) separated by "|"; empty pieces do not count. The site
    // has no letter.
    static std::optional<SearchSiteLine> FromAddText(const QString &text);
};
