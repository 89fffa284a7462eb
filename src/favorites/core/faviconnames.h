#pragma once

// The addresses and file names of the site icon cache. From a page address
// come its page key (the address in canonical form) and its site icon
// address (the "/favicon.ico" of its host); an icon declared by the page is
// cached under the name of the page key, one fetched from the site icon
// address under the name of that address, so that every page of a site
// without an icon of its own shares the site's icon.

#include <QString>

namespace FaviconNames {

// "http://" or "https://" at the start, letter case ignored.
bool IsWebAddress(const QString &address);
// The address in canonical form (escapes decoded); empty when it is not one.
QString PageKey(const QString &address);
// "/favicon.ico" at the root of the address's host; empty when there is none.
QString SiteIconAddress(const QString &address);
// The page's declared icon text resolved against the page; empty when the
// text is empty or names the site icon address itself (letter case ignored).
QString DeclaredAddress(const QString &pageAddress, const QString &declaredText);
// 32 lowercase hex digits: a 16-byte hash of the address text.
QString IconName(const QString &address);
// The views refresh the addresses starting with this after an icon came:
// the page key for a declared icon, scheme, host and port for the site icon.
QString RefreshPrefix(const QString &pageKey, bool fromSiteIcon);

// Does address start with prefix, letter case ignored?
bool StartsWithPrefix(const QString &address, const QString &prefix);

} // namespace FaviconNames
