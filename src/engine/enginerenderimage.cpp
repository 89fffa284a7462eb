/*
 * Finds the render widget behind a page view and invokes its framebuffer slots by name, directly,
 * so the slot has run before the call returns.
 */
#include "enginerenderimage.h"

#include <QMetaObject>
#include <QQuickWidget>

namespace {

QQuickWidget *renderWidgetOf(QWidget *view)
{
    // Null for a missing view or a focus proxy of another class; both callers then do nothing.
    return view ? qobject_cast<QQuickWidget *>(view->focusProxy()) : nullptr;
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
