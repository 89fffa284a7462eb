#include "goup.h"

using namespace Qt::StringLiterals;

namespace {

// Whether "file:///" at p is followed by a drive letter and its colon.
bool hasDriveAfter(const QString &t, qsizetype p)
{
    const qsizetype drive = p + 8;
    return drive + 1 < t.size() && t[drive].isLetter() && t[drive + 1] == u':';
}

} // namespace

std::optional<QString> GoUpAddress(const QString &location)
{
    QString t = location;
    if (t.isEmpty())
        return std::nullopt;

    QChar separator;
    qsizetype searchStart = 0;
    if (const qsizetype p = t.indexOf(u"file:///"_s); p >= 0) {
        separator = u'/';
        // Past "file:///" and the drive with its colon: the root's slash. A
        // path of this platform has its root slash right after "file://".
        searchStart = hasDriveAfter(t, p) ? p + 10 : p + 7;
    } else if (const qsizetype q = t.indexOf(u"://"_s); q >= 0) {
        separator = u'/';
        searchStart = q + 3;
        if (t.endsWith(u'/'))
            t.chop(1);
        else if (t.endsWith(u"/index.htm"_s))
            t.chop(10);
        else if (t.endsWith(u"/index.html"_s))
            t.chop(11);
    } else if (t.startsWith(u"\\\\"_s)) {
        separator = u'\\';
        searchStart = 2;
    } else if (t.size() >= 3 && t.sliced(1, 2) == u":\\"_s) {
        separator = u'\\';
        searchStart = 4;
    } else if (t.startsWith(u'/') && !t.startsWith(u"//"_s)) {
        // Same rule as a drive path, with "/" as the root.
        separator = u'/';
        searchStart = 2;
    } else {
        return std::nullopt;
    }

    if (searchStart >= t.size())
        return std::nullopt;
    const qsizetype first = t.indexOf(separator, searchStart);
    if (first < 0)
        return std::nullopt;
    qsizetype last = t.lastIndexOf(separator);
    if (t.endsWith(separator)) {
        if (last == first)
            return std::nullopt;
        last = QStringView(t).first(last).lastIndexOf(separator);
    }
    if (last < 0)
        return std::nullopt;
    return t.first(last + 1);
}
