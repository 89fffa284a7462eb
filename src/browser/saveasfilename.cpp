/*
 * Turns text taken from pages into one file name. SafeFileName works in a fixed order: drop
 * unwanted characters, trim both ends, cut to the byte limit, trim the end again, and use the
 * fallback if nothing remains. SafeDownloadFileName first reduces its text to the last path
 * component and then goes the same way.
 */
#include "saveasfilename.h"

#include "filenames.h"

using namespace Qt::StringLiterals;

namespace {

// Linux file systems hold names of up to 255 bytes.
constexpr qsizetype MaxNameBytes = 255;
// Counted in UTF-16 units with the dot included; a longer tail is cut like ordinary text.
constexpr qsizetype MaxKeptExtension = 16;

bool isTrimmedAtStart(QChar c)
{
    return c == u'.' || c.isSpace();
}

bool isTrimmedAtEnd(QChar c)
{
    return c == u'.' || c.isSpace();
}

// Cuts text to at most bytes bytes of UTF-8 without splitting a character.
QString cutToBytes(const QString &text, qsizetype bytes)
{
    QString out;
    qsizetype used = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QString character = text.mid(i, pair ? 2 : 1);
        const qsizetype size = character.toUtf8().size();
        if (used + size > bytes)
            break;
        out += character;
        used += size;
        if (pair)
            ++i;
    }
    return out;
}

QString fitted(const QString &name)
{
    if (name.toUtf8().size() <= MaxNameBytes)
        return name;
    const qsizetype dot = name.lastIndexOf(u'.');
    // A name of 300 ASCII letters plus ".html" keeps its 5-byte extension and has the base cut to
    // 250 bytes, 255 in all. A dot at index 0 starts no extension.
    const QString extension = dot > 0 && name.size() - dot <= MaxKeptExtension ? name.mid(dot) : QString();
    const QString base = extension.isEmpty() ? name : name.left(dot);
    return cutToBytes(base, MaxNameBytes - extension.toUtf8().size()) + extension;
}

} // namespace

QString SafeFileName(const QString &text, const QString &fallback)
{
    QString name;
    name.reserve(text.size());
    for (const QChar c : CleanFileName(text)) {
        if (c.category() == QChar::Other_Control || c == QChar(0x7f))
            continue;
        name += c;
    }
    // Trimming follows the filtering, since removing a control character can bring a dot to the
    // front.
    qsizetype start = 0;
    while (start < name.size() && isTrimmedAtStart(name[start]))
        ++start;
    qsizetype end = name.size();
    while (end > start && isTrimmedAtEnd(name[end - 1]))
        --end;
    name = fitted(name.sliced(start, end - start));
    // Cutting may leave a trailing blank or dot behind.
    while (!name.isEmpty() && isTrimmedAtEnd(name.back()))
        name.chop(1);
    return name.isEmpty() ? fallback : name;
}

QString SafeDownloadFileName(const QString &suggested)
{
    // Both kinds of slash count. Without one the index is -1, so mid(0) keeps the whole text.
    const qsizetype separator = qMax(suggested.lastIndexOf(u'/'), suggested.lastIndexOf(u'\\'));
    return SafeFileName(suggested.mid(separator + 1), u"download"_s);
}
