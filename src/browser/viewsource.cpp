/*
 * Asks the window's host to open the page's source, and gives up without a host or an address.
 */
#include "viewsource.h"

#include "webframe.h"
#include "webframehost.h"

using namespace Qt::StringLiterals;

CWebFrame *ViewSource(CWebFrame &window)
{
    CWebFrameHost *host = window.host();
    const QString address = window.GetLocationUrl();
    if (!host || address.isEmpty())
        return nullptr;
    return host->OpenPage(u"view-source:"_s + address, 0, nullptr, nullptr, nullptr);
}
