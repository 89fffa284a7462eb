#pragma once

// One INI file held as its lines: each line keeps its own bytes, so an edit
// rewrites only the line it concerns and every other byte of the file stays
// as it was. Names are matched without regard to case; blanks around names
// and values are ignored; a value loses one pair of surrounding quotes; the
// first of duplicate sections and keys is the one that counts.
//
// A value type. An edit that reports no change leaves the document as it
// was; after a change the document no longer matches the file until it is
// written, so a caller whose write fails drops it.

#include "initextcodec.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class IniDocument final
{
public:
    enum class Edit {
        Unchanged, // nothing to do; the bytes are the same
        Changed,
        Invalid,   // a name or value the form cannot hold (line break, '=' in a key, ...)
    };

    IniDocument(); // an empty new file: UTF-8, CR LF line ends
    static IniDocument fromBytes(const QByteArray &bytes);

    const QByteArray &bytes() const { return m_bytes; }
    IniText::Encoding encoding() const { return m_encoding; }

    // nullptr when the section or key is missing. Names are trimmed here.
    const QString *value(const QString &section, const QString &key) const;
    bool hasSection(const QString &section) const;
    QStringList sectionNames() const;
    QStringList keyNames(const QString &section) const;

    Edit setValue(QStringView section, QStringView key, QStringView value);
    Edit removeKey(QStringView section, QStringView key);
    Edit removeSection(QStringView section);

private:
    struct Line
    {
        enum Kind : quint8 { Blank, Other, Section, Key };
        Kind kind = Blank;
        quint8 endingSize = 0; // bytes of the line end ("\n", "\r" or "\r\n") after the content
        qsizetype offset = 0;  // start in m_bytes
        qsizetype size = 0;    // content bytes, without the line end
        QString name;          // trimmed section or key name
        QString folded;        // name, case-folded
        QString value;         // key value: trimmed, quotes removed
        QByteArray pending;    // new bytes (content + end) not yet in m_bytes
    };
    struct SectionRange
    {
        qsizetype header = 0;
        qsizetype end = 0; // the next header, or the line count
        QHash<QString, qsizetype> keys;      // folded key -> first line of that key
        QHash<QString, qsizetype> exactKeys; // each spelling in the file -> that same line
    };
    using Result = std::optional<Edit>; // nullopt: the text cannot be stored in this encoding

    void parseLines(const IniText::LineCodec &codec);
    static void classify(Line &line, QStringView text);
    void buildIndex();
    void serialize();
    QByteArrayView contentBytes(const Line &line) const;
    QByteArrayView endingBytes(const Line &line) const;
    void ensureLineEnd(qsizetype index);
    void insertLine(qsizetype index, const IniText::LineCodec &codec, const QByteArray &content);
    std::optional<QByteArray> keyPrefix(const IniText::LineCodec &codec, const Line &line) const;
    qsizetype insertionPoint(const SectionRange &range) const;
    const SectionRange *findSection(const QString &section) const;
    IniDocument convertedToUtf8() const;

    template<typename Apply>
    Edit edit(Apply apply);
    Result applySetValue(const IniText::LineCodec &codec, const QString &section,
                         const QString &key, const QString &stored);
    Result applyRemoveKey(const QString &section, const QString &key);
    Result applyRemoveSection(const QString &section);

    QByteArray m_bytes;
    IniText::Encoding m_encoding = IniText::Encoding::Utf8;
    qsizetype m_bomSize = 0;
    QByteArray m_lineEnd; // "\r\n" or "\n", encoded
    QList<Line> m_lines;
    bool m_linesMoved = false; // lines added or removed since the index was built
    bool m_reparse = false;    // an edit changed how the bytes split into lines
    QList<SectionRange> m_ranges;          // first section of each name, in file order
    // Folded names for the rule, plus every spelling found in the file: most
    // queries spell a name as the file does and then need no case folding.
    QHash<QString, qsizetype> m_sectionIndex; // folded name -> index into m_ranges
    QHash<QString, qsizetype> m_sectionExact; // spelling -> index into m_ranges
};

namespace IniSyntax {
// The blanks trimmed around names and values.
bool isBlank(QChar c);
QStringView trimmed(QStringView text);
// How a value is stored so that reading gives it back exactly: quoted when
// blanks at its ends or a surrounding pair of quotes would otherwise be lost.
QString quotedForWrite(QStringView value);
} // namespace IniSyntax
