/*
 * Judges and cleans file names purely as text; the disk is not touched. CheckFileName narrows the
 * text to its last component when it is a full path, then tests forbidden characters, leading
 * blanks and dot, and device names in that order, so the first failing test decides the answer.
 * CleanFileName relies on the same character test.
 */
#include "filenames.h"

namespace {

bool isForbidden(QChar c)
{
    return ForbiddenFileNameCharacters.contains(c);
}

// The blanks the name check skips at the start (space, tab, line ends).
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isReservedDeviceName(QStringView base)
{
    const auto is = [&](QStringView name) {
        return base.compare(name, Qt::CaseInsensitive) == 0;
    };
    switch (base.size()) {
    case 3:
        return is(u"AUX") || is(u"CON") || is(u"NUL") || is(u"PRN");
    case 4:
    case 5: {
        const QStringView prefix = base.first(3);
        if (prefix.compare(u"COM", Qt::CaseInsensitive) != 0
            && prefix.compare(u"LPT", Qt::CaseInsensitive) != 0)
            return false;
        // "COM1" and "lpt10" are reserved, while "COMX" and "COM1X" are not: one or two digits
        // must follow the prefix.
        return isAsciiDigit(base[3]) && (base.size() == 4 || isAsciiDigit(base[4]));
    }
    case 6:
        return is(u"CLOCK$");
    default:
        return false;
    }
}

} // namespace

FileNameCheck CheckFileName(const QString &name)
{
    QString text = name;
    text.replace(u'/', u'\\');

    // A full path is judged by its last component: a drive path, or an
    // absolute path of this system.
    QStringView part(text);
    // The slashes are already converted, so "C:/dir/a" counts as a drive path too. A relative
    // "a/b" is not cut and fails on its backslash, and a path ending in a separator leaves an
    // empty part.
    if (text.contains(u":\\") || name.startsWith(u'/'))
        part = part.sliced(text.lastIndexOf(u'\\') + 1);

    for (const QChar c : part) {
        if (isForbidden(c))
            return FileNameForbiddenCharacter;
    }

    qsizetype start = 0;
    while (start < part.size() && isBlank(part[start]))
        ++start;
    part = part.sliced(start);
    if (part.isEmpty() || part.front() == u'.')
        return FileNameEmpty;

    // The base ends at the first dot, so "con.tar.gz" is judged as "con" and is reserved.
    const qsizetype dot = part.indexOf(u'.');
    const QStringView base = dot < 0 ? part : part.first(dot);
    return isReservedDeviceName(base) ? FileNameReserved : FileNameValid;
}

QString CleanFileName(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (!isForbidden(c))
            out += c;
    }
    return out;
}

QString StripCopyNumber(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    // For "name[1].htm" the dot is at 7, "]" at 6 and "[" at 4, so three characters go from 4. The
    // test against 3 also catches a missing dot (-1) and keeps the indexes in range.
    if (dot < 3 || name[dot - 1] != u']' || name[dot - 3] != u'[')
        return name;
    QString out = name;
    out.remove(dot - 3, 3);
    return out;
}
