#pragma once

// Text rules of the history store: what of a title, an address and a page's
// text is kept, how a search text splits into words, and under which site
// name a page is listed.

#include <QString>
#include <QStringList>

namespace HistoryText {

// At most this many characters of a title are kept.
constexpr int MaxTitleChars = 1024;
// Longer addresses are not recorded at all (cut, they would open elsewhere).
constexpr int MaxAddressChars = 65536;
// At most this many bytes (UTF-8) of a page's visible text are kept.
constexpr int MaxPageTextBytes = 1024 * 1024;

// Control characters become blanks, unpaired surrogates U+FFFD, the result
// is trimmed and cut to MaxTitleChars (never inside a surrogate pair).
QString CleanTitle(const QString &title);
// Unpaired surrogates become U+FFFD; cut to at most MaxPageTextBytes of
// UTF-8 on a character boundary.
QString CleanPageText(const QString &text);
// False for addresses the store keeps no visit of (empty, too long,
// internal pages).
bool IsRecordable(const QString &address);
// Whether the text of a page at this address may be kept at all: never for
// file: pages; https only when secure pages are not kept out.
bool MayKeepText(const QString &address, bool skipSecure);

// Ideographic spaces count as blanks; the words are the runs between blanks.
QStringList SplitWords(const QString &text);
// A search text of the bar: ideographic spaces to blanks, trimmed.
QString NormalizeSearchText(const QString &text);

// The site folder a page is listed in: the host, or "マイ コンピュータ" for
// local files and addresses without a host.
QString SiteName(const QString &address);

// Number of characters (code points) in text.
int CodePointCount(const QString &text);

} // namespace HistoryText
