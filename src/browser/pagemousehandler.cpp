/*
 * Two event filters drive everything here: one on the engine's outer widget, which only notices a
 * change of child widgets, and one on the render widget, which sorts mouse events to the On...
 * methods. Those put the event to the gesture tracker, and Apply carries out the answer and tells
 * Qt whether the page still gets the event. The right press, the wheel, the menu request and the
 * release share four members (m_rightHeld, m_awaitingMenu, m_dropMenu, m_deferredMenu), which
 * settle whether a menu is shown now, later or not at all.
 */
#include "pagemousehandler.h"

#include "comcmd.h"
#include "comgesture.h"
#include "engineview.h"
#include "gesturetracker.h"
#include "pagecontextmenu.h"
#include "webframe.h"
#include "webframehost.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

CPageMouseHandler::CPageMouseHandler(CEngineView *view, CWebFrame *frame)
    : QObject(view)
    , m_view(view)
    , m_frame(frame)
{
    // The engine puts a new render widget into the view whenever it makes a
    // new one for the page; the view names it as its focus proxy only after
    // adding it, so look again once the event is through.
    m_view->engineWidget()->installEventFilter(this);
    // Picks up a render widget that exists already. Nobody can be connected to renderWidgetChanged
    // yet, so the creator has to read renderWidget() for the first one.
    Reattach();
}

// Defined here because the header only forward-declares CGestureTracker, and unique_ptr needs the
// complete type to delete it.
CPageMouseHandler::~CPageMouseHandler() = default;

void CPageMouseHandler::Reattach()
{
    QWidget *now = m_view->renderWidget();
    // One replacement can queue several calls (child removed, child added); those that find the
    // same widget must not disturb a gesture in progress.
    if (now == m_renderWidget)
        return;
    if (m_renderWidget)
        m_renderWidget->removeEventFilter(this);
    if (m_tracker && m_tracker->IsTracking()) {
        // The gesture went with the old widget.
        if (CWebFrameHost *host = m_frame->host())
            host->ShowGestureStatus(QString());
    }
    // Tracker() makes a new one at the next mouse event, so no stroke carries over to the new
    // widget.
    m_tracker.reset();
    m_rightHeld = false;
    m_deferredMenu.reset();
    m_renderWidget = now;
    if (m_renderWidget)
        m_renderWidget->installEventFilter(this);
    Q_EMIT renderWidgetChanged(m_renderWidget);
}

bool CPageMouseHandler::GesturesEnabled() const
{
    CWebFrameHost *host = m_frame->host();
    return g_pComGesture && host && !m_frame->IsClosing() && host->GesturesEnabled();
}

CGestureTracker *CPageMouseHandler::Tracker()
{
    // Without the gesture component the tracker still answers the wheel;
    // gestures then count as switched off (GesturesEnabled).
    static CComGesture noGestures{QString()};
    CComGesture *gesture = g_pComGesture ? g_pComGesture : &noGestures;
    // A tracker is tied to the gesture component it was made with, so it is made anew when
    // g_pComGesture appears, goes or changes.
    if (!m_tracker || m_trackerGesture != gesture) {
        m_tracker = std::make_unique<CGestureTracker>(*gesture);
        m_trackerGesture = gesture;
    }
    return m_tracker.get();
}

bool CPageMouseHandler::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view->engineWidget()) {
        if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved)
            QMetaObject::invokeMethod(this, &CPageMouseHandler::Reattach, Qt::QueuedConnection);
        return false;
    }
    if (watched != m_renderWidget)
        return false;

    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt sends a double-click in place of the second press, so it must also run through the press
    // handling, or the tracker would miss that press.
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton)
            return OnRightPress(mouse);
        if (mouse->button() != Qt::LeftButton)
            return false;
        // While a right-button gesture is tracked, the left button belongs to the gesture and
        // triggers no double-click command.
        if (event->type() == QEvent::MouseButtonDblClick && !Tracker()->IsTracking())
            OnLeftDoubleClick();
        return OnLeftPress(mouse);
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        return Apply(Tracker()->Move(mouse->globalPosition().toPoint(), GesturesEnabled()));
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        return mouse->button() == Qt::RightButton && OnRightRelease(mouse);
    }
    case QEvent::Wheel:
        return OnWheel(static_cast<QWheelEvent *>(event));
    default:
        return false;
    }
}

bool CPageMouseHandler::OnRightPress(const QMouseEvent *event)
{
    const GestureReaction reaction = Tracker()->RightPress(event->globalPosition().toPoint(), GesturesEnabled());
    m_rightHeld = true;
    m_dropMenu = false;
    m_deferredMenu.reset();
    // The engine asks for a menu only if it sees the press; a press kept from the page has no
    // request to wait for.
    m_awaitingMenu = reaction.passToPage;
    return Apply(reaction);
}

bool CPageMouseHandler::OnLeftPress(const QMouseEvent *event)
{
    Q_UNUSED(event);
    return Apply(Tracker()->LeftPress(GesturesEnabled()));
}

void CPageMouseHandler::OnLeftDoubleClick()
{
    CWebFrameHost *host = m_frame->host();
    if (!g_pComCmd || !host || m_frame->IsClosing())
        return;
    if (const quint32 command = g_pComCmd->MouseAction(MouseActionPageDoubleClick))
        host->PostCommand(int(command));
}

bool CPageMouseHandler::OnRightRelease(const QMouseEvent *event)
{
    m_rightHeld = false;
    const QPoint globalPos = event->globalPosition().toPoint();
    CGestureTracker *tracker = Tracker();
    const bool enabled = GesturesEnabled();
    // A plain click goes to the page under the pointer, which may be another
    // window's page when the pointer moved there without drawing a stroke.
    const bool plainClick = enabled && tracker->IsTracking() && m_trackerGesture->Current().isEmpty()
                            && !m_trackerGesture->IsCancelled();
    // Null when the pointer is over no page of this top-level window; the click is then replayed
    // nowhere.
    CPageMouseHandler *target = plainClick ? HandlerAt(globalPos, m_renderWidget) : nullptr;
    const GestureReaction reaction = tracker->RightRelease(enabled, target == this);
    const bool stop = Apply(reaction);
    if (target)
        target->ReplayRightClick(globalPos);
    // Emptied before the menu is shown, so that events handled meanwhile do not find the same
    // request again.
    if (m_deferredMenu)
        ShowContextMenu(*std::exchange(m_deferredMenu, std::nullopt));
    return stop;
}

bool CPageMouseHandler::OnWheel(const QWheelEvent *event)
{
    const bool rightHeld = event->buttons().testFlag(Qt::RightButton);
    const GestureReaction reaction = Tracker()->Wheel(event->angleDelta().y(), rightHeld, GesturesEnabled());
    // The request may have come before the wheel turned or may still be on its way. The first is
    // dropped here, the second by ContextMenuRequested through m_dropMenu, so contextMenuDropped
    // is emitted once per request.
    if (rightHeld) {
        if (m_deferredMenu) {
            m_deferredMenu.reset();
            Q_EMIT contextMenuDropped();
        } else if (m_awaitingMenu) {
            m_dropMenu = true;
        }
    }
    return Apply(reaction);
}

bool CPageMouseHandler::Apply(const GestureReaction &reaction)
{
    // grabPointer / releasePointer: the widget that took the right press gets
    // the pointer until the release anyway (Qt's implicit grab, as the X
    // server's); an explicit grab would add nothing but the risk of keeping
    // the pointer when a release goes missing.
    CWebFrameHost *host = m_frame->IsClosing() ? nullptr : m_frame->host();
    if (host && reaction.statusText)
        host->ShowGestureStatus(*reaction.statusText);
    if (host && reaction.command != 0)
        host->PostCommand(reaction.command);
    // The tracker's decision about the event holds even when there was no host to take the text or
    // the command.
    return !reaction.passToPage;
}

bool CPageMouseHandler::ReplayRightClick(const QPoint &globalPos)
{
    if (!m_renderWidget)
        return false;
    // Must come before the posted events, which pass through this object's own filter like real
    // ones: the press sets m_rightHeld again, and a menu requested before the release is deferred
    // until then.
    Tracker()->ExpectReplayedRightPress();
    const QPointF local = m_renderWidget->mapFromGlobal(QPointF(globalPos));
    // Posted, so that the press comes after the release being handled now.
    QCoreApplication::postEvent(m_renderWidget, new QMouseEvent(QEvent::MouseButtonPress, local, QPointF(globalPos),
                                                                Qt::RightButton, Qt::RightButton, Qt::NoModifier));
    // A mouse event's buttons are the state after it, hence none held here but the right one in
    // the press above.
    QCoreApplication::postEvent(m_renderWidget, new QMouseEvent(QEvent::MouseButtonRelease, local, QPointF(globalPos),
                                                                Qt::RightButton, Qt::NoButton, Qt::NoModifier));
    return true;
}

void CPageMouseHandler::ContextMenuRequested(const QPoint &globalPos)
{
    m_awaitingMenu = false;
    // Tested before m_rightHeld: after press, wheel and then request, the button is still down,
    // and the menu would otherwise be deferred and appear on release.
    if (std::exchange(m_dropMenu, false)) {
        Q_EMIT contextMenuDropped();
        return;
    }
    if (m_rightHeld) {
        m_deferredMenu = globalPos;
        return;
    }
    ShowContextMenu(globalPos);
}

void CPageMouseHandler::ShowContextMenu(const QPoint &globalPos)
{
    QMenu *menu = PageContextMenu::Show(m_view, globalPos);
    Q_EMIT contextMenuShown(menu);
}

CPageMouseHandler *CPageMouseHandler::HandlerAt(const QPoint &globalPos, const QWidget *near)
{
    QWidget *widget = QApplication::widgetAt(globalPos);
    if (!widget || (near && widget->window() != near->window()))
        return nullptr;
    // Climbs from the innermost widget to the nearest page view. The handler is a direct child of
    // its view, and a point in the view but outside its render widget gives nullptr.
    for (QWidget *p = widget; p && !p->isWindow(); p = p->parentWidget()) {
        auto *view = qobject_cast<CEngineView *>(p);
        if (!view)
            continue;
        auto *handler = view->findChild<CPageMouseHandler *>(QString(), Qt::FindDirectChildrenOnly);
        QWidget *render = handler ? handler->renderWidget() : nullptr;
        return render && (render == widget || render->isAncestorOf(widget)) ? handler : nullptr;
    }
    return nullptr;
}
