#include "enginevisibletext.h"

#include "enginepage.h"

#include <QPointer>

using namespace Qt::StringLiterals;

void RequestVisibleText(CEnginePage *page, int maxChars, std::function<void(const QString &)> done)
{
    if (!page)
        return;
    // innerText of the body follows the layout: hidden elements, scripts and
    // styles are left out.
    const QString script = u"(function(){var b=document.body;"
                           "var t=b?(b.innerText||''):'';return t.length>%1?t.slice(0,%1):t;})()"_s.arg(maxChars);
    QPointer<CEnginePage> guard(page);
    page->RunScript(script, [guard, done](const QVariant &v) {
        if (guard)
            done(v.toString());
    });
}
