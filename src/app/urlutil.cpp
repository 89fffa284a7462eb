#include "urlutil.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcAddress, "brambleway.address")

namespace {

bool beginsWithKnownScheme(QStringView text)
{
    static constexpr QStringView schemes[]
        = {u"file://", u"http://", u"https://", u"ftp://", u"mailto:"};
    for (const QStringView scheme : schemes) {
        if (text.startsWith(scheme, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// A drive path ("C:\...") or an absolute path of this system ("/home/...").
bool isLocalPath(QStringView text)
{
    return (text[1] == u':' && text[2] == u'\\') || text.startsWith(u'/');
}

} // namespace

bool CompleteTypedAddress(QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() < 4)
        return false;

    if (isLocalPath(trimmed) || beginsWithKnownScheme(trimmed)) {
        text = trimmed;
        return true;
    }
    if (trimmed.startsWith(u"www")) { // letter case counts
        text = u"http://"_s + trimmed;
        return true;
    }
    if (trimmed.startsWith(u"\\\\")) {
        text = trimmed;
        return true;
    }
    // Any other or damaged scheme ("ttp://") becomes http.
    if (const qsizetype sep = trimmed.indexOf(u"://"); sep >= 0) {
        text = u"http"_s + QStringView(trimmed).sliced(sep);
        return true;
    }
    // Words in front of an embedded host name are dropped.
    if (const qsizetype www = trimmed.indexOf(u"www"); www >= 0) {
        text = u"http://"_s + QStringView(trimmed).sliced(www);
        return true;
    }
    if (const qsizetype dot = trimmed.indexOf(u'.'); dot >= 0 && dot != trimmed.size() - 1) {
        text = u"http://"_s + trimmed;
        return true;
    }
    return false;
}

bool IsNavigable(QString &text)
{
    if (IsScriptAddress(text))
        return true;
    return CompleteTypedAddress(text);
}

QUrl UrlFromAddress(const QString &address)
{
    if (address.startsWith(u'/'))
        return QUrl::fromLocalFile(address);
    return QUrl(address);
}

bool IsScriptAddress(const QString &address)
{
    // The URL parser drops blanks and control characters around the scheme,
    // so the text is checked as the engine will see it, too.
    return address.trimmed().startsWith(u"javascript:", Qt::CaseInsensitive)
        || UrlFromAddress(address).scheme().compare(u"javascript"_s, Qt::CaseInsensitive) == 0;
}

bool AcceptOutsideAddress(const QString &address)
{
    if (!IsScriptAddress(address))
        return true;
    qCInfo(lcAddress) << "refused a script address from outside the program";
    return false;
}
