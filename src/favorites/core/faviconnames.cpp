/*
 * Turns web addresses into the keys, icon addresses and refresh prefixes of the icon cache. Page,
 * site and declared addresses pass through ParsedWebAddress first, and a text it refuses comes out
 * as an empty string that callers have to check for. DeclaredAddress uses SiteIconAddress to tell
 * a page's own icon from the shared one.
 */
#include "faviconnames.h"

#include <QCryptographicHash>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace FaviconNames {

namespace {
QUrl ParsedWebAddress(const QString &address)
{
    if (!IsWebAddress(address))
        return {};
    const QUrl url(address, QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    return url;
}
} // namespace

bool IsWebAddress(const QString &address)
{
    return address.startsWith(u"http://"_s, Qt::CaseInsensitive)
        || address.startsWith(u"https://"_s, Qt::CaseInsensitive);
}

QString PageKey(const QString &address)
{
    const QUrl url = ParsedWebAddress(address);
    if (url.isEmpty())
        return {};
    // Dot segments are resolved, so the paths "/a/../b" and "/b" give the same key.
    return url.adjusted(QUrl::NormalizePathSegments).toString(QUrl::PrettyDecoded);
}

QString SiteIconAddress(const QString &address)
{
    const QUrl url = ParsedWebAddress(address);
    if (url.isEmpty())
        return {};
    // Resolving an absolute path replaces the page's path, query and fragment but keeps its scheme
    // and port.
    return url.resolved(QUrl(u"/favicon.ico"_s)).toString(QUrl::PrettyDecoded);
}

QString DeclaredAddress(const QString &pageAddress, const QString &declaredText)
{
    const QString text = declaredText.trimmed();
    const QUrl page = ParsedWebAddress(pageAddress);
    if (text.isEmpty() || page.isEmpty())
        return {};
    const QUrl resolved = page.resolved(QUrl(text, QUrl::TolerantMode));
    if (!resolved.isValid())
        return {};
    const QString declared = resolved.adjusted(QUrl::NormalizePathSegments).toString(QUrl::PrettyDecoded);
    if (declared.compare(SiteIconAddress(pageAddress), Qt::CaseInsensitive) == 0)
        return {};
    return declared;
}

QString IconName(const QString &address)
{
    // The hash is case sensitive, so addresses must already be in canonical form to share a name.
    return QString::fromLatin1(QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString RefreshPrefix(const QString &pageKey, bool fromSiteIcon)
{
    if (!fromSiteIcon)
        return pageKey;
    const QUrl url = ParsedWebAddress(pageKey);
    if (url.isEmpty())
        return {};
    QString root = url.resolved(QUrl(u"/"_s)).toString(QUrl::PrettyDecoded | QUrl::RemoveQuery | QUrl::RemoveFragment);
    // Without the final slash the prefix also matches an address that ends right after the host or
    // port.
    if (root.endsWith(u'/'))
        root.chop(1);
    return root;
}

bool StartsWithPrefix(const QString &address, const QString &prefix)
{
    return !prefix.isEmpty() && address.startsWith(prefix, Qt::CaseInsensitive);
}

} // namespace FaviconNames
