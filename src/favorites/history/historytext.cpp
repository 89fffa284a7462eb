/*
 * Cleans and classifies the strings that go into the history or search it, in free functions
 * without shared state. Titles and page texts are cut roughly first, then repaired by
 * RepairSurrogates, then cut to their exact limit. Addresses are judged by the scheme QUrl finds,
 * while SiteName reads common ones by hand and leaves the rest to QUrl.
 */
#include "historytext.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace HistoryText {

namespace {

// Copies text with every unpaired surrogate replaced.
QString RepairSurrogates(const QString &text, bool controlsToBlanks)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate()) {
            if (i + 1 < n && text.at(i + 1).isLowSurrogate()) {
                out.append(c);
                // Steps over the second half, so a low surrogate met by the loop itself is
                // unpaired.
                out.append(text.at(++i));
            } else {
                out.append(QChar::ReplacementCharacter);
            }
        } else if (c.isLowSurrogate()) {
            out.append(QChar::ReplacementCharacter);
        } else if (controlsToBlanks && (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0))) {
            // Line breaks and tabs are among these; one unit replaces one, so the length stays the
            // same.
            out.append(u' ');
        } else {
            out.append(c);
        }
    }
    return out;
}

// Cuts at n UTF-16 units, moving back off a pair's second half.
QString CutAt(const QString &text, qsizetype n)
{
    if (text.size() <= n)
        return text;
    // Unit n is the first one left out. If it is a low surrogate, its high half would be stranded:
    // for a letter and a pair cut at 2, n becomes 1 and only the letter stays.
    if (n > 0 && text.at(n).isLowSurrogate())
        --n;
    return text.left(n);
}

} // namespace

QString CleanTitle(const QString &title)
{
    // Cut generously first so that a 2 MB title costs no 2 MB copy.
    QString t = RepairSurrogates(CutAt(title, MaxTitleChars * 2), true).trimmed();
    // Trimmed before this cut, so leading blanks do not use up the limit.
    return CutAt(t, MaxTitleChars);
}

// Each unit needs at least one byte, so the first cut to MaxPageTextBytes units loses nothing that
// could fit. Up to 349525 units fit whatever they hold; longer texts are counted character by
// character.
QString CleanPageText(const QString &text)
{
    // A UTF-16 unit never needs more than 3 bytes of UTF-8 (pairs: 4 for 2).
    QString t = RepairSurrogates(CutAt(text, MaxPageTextBytes), false);
    if (t.size() * 3 <= MaxPageTextBytes)
        return t;
    qsizetype bytes = 0;
    qsizetype i = 0;
    while (i < t.size()) {
        const char16_t u = t.at(i).unicode();
        int add = 1;
        int units = 1;
        // After the repair a high surrogate is always followed by its low half, so stepping two
        // units stays inside the text.
        if (u >= 0xD800 && u < 0xDC00) {
            add = 4;
            units = 2;
        } else if (u >= 0x800) {
            add = 3;
        } else if (u >= 0x80) {
            add = 2;
        }
        // Tested before adding, so a character is kept whole or not at all: with 2 bytes left, a
        // 3-byte one ends the text.
        if (bytes + add > MaxPageTextBytes)
            break;
        bytes += add;
        i += units;
    }
    t.truncate(i);
    return t;
}

bool IsRecordable(const QString &address)
{
    if (address.isEmpty() || address.size() > MaxAddressChars)
        return false;
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    // Text without a scheme, such as a bare word, is not recorded.
    if (scheme.isEmpty())
        return false;
    // The engine's own pages and blank pages are no visits.
    return scheme != u"about"_s && scheme != u"data"_s && scheme != u"javascript"_s
        && scheme != u"chrome"_s && scheme != u"devtools"_s && scheme != u"view-source"_s
        && scheme != u"blob"_s && scheme != u"qrc"_s;
}

bool MayKeepText(const QString &address, bool skipSecure)
{
    const QString scheme = QUrl(address).scheme().toLower();
    if (scheme == u"https"_s)
        return !skipSecure;
    // Every other scheme, and an address without one, gives false.
    return scheme == u"http"_s;
}

QString NormalizeSearchText(const QString &text)
{
    QString t = text;
    t.replace(QChar(0x3000), u' ');
    return t.trimmed();
}

QStringList SplitWords(const QString &text)
{
    // Only the plain blank separates words; a tab inside the text stays part of its word.
    return NormalizeSearchText(text).split(u' ', Qt::SkipEmptyParts);
}

QString SiteName(const QString &address)
{
    // The common form "scheme://host[:port]/..." is read directly (the tree
    // lists thousands of pages at once); anything unusual goes through QUrl.
    const qsizetype schemeEnd = address.indexOf(u"://"_s);
    if (schemeEnd > 0) {
        const qsizetype start = schemeEnd + 3;
        qsizetype end = start;
        bool plain = true;
        while (end < address.size()) {
            const char16_t c = address.at(end).unicode();
            if (c == u'/' || c == u'?' || c == u'#')
                break;
            // User names, bracketed IPv6 hosts, escapes and non-ASCII hosts need real parsing.
            if (c == u'@' || c == u'[' || c == u'%' || c > 0x7F)
                plain = false;
            ++end;
        }
        if (plain) {
            QStringView host = QStringView(address).mid(start, end - start);
            // Brackets are ruled out above, so the first colon starts the port: "Example:8080"
            // gives "example".
            const qsizetype colon = host.indexOf(u':');
            if (colon >= 0)
                host = host.left(colon);
            if (!host.isEmpty())
                return host.toString().toLower();
        }
    }
    const QString host = QUrl(address).host();
    if (host.isEmpty())
        return u"マイ コンピュータ"_s;
    return host;
}

int CodePointCount(const QString &text)
{
    // Each pair counts once, by its high half: a letter and a pair are 3 units but 2 characters.
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text.at(i).isLowSurrogate())
            ++n;
    }
    return n;
}

} // namespace HistoryText
