/*
 * Drops or remakes a view's framebuffer by calling slots of its QQuickWidget directly, so the work
 * is done on return.
 */
#include "enginerenderimage.h"

#include <QMetaObject>
#include <QQuickWidget>

namespace {

QQuickWidget *renderWidgetOf(QWidget *view)
{
    QWidget *widget = view ? view->focusProxy() : nullptr;
    // Stops at the first QQuickWidget or the chain's end; without one the result is nullptr and
    // callers do nothing.
    while (widget && !qobject_cast<QQuickWidget *>(widget))
        widget = widget->focusProxy();
    return qobject_cast<QQuickWidget *>(widget);
}

} // namespace

void EngineRenderImage::Release(QWidget *view)
{
    if (QQuickWidget *render = renderWidgetOf(view))
        QMetaObject::invokeMethod(render, "destroyFramebufferObject", Qt::DirectConnection);
}

void EngineRenderImage::Recreate(QWidget *view)
{
    // Before the first drawing after the show, which is queued.
    if (QQuickWidget *render = renderWidgetOf(view))
        QMetaObject::invokeMethod(render, "createFramebufferObject", Qt::DirectConnection);
}
