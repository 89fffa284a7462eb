#pragma once

// The mouse of one page view: right-button gestures, the wheel with the right
// button held (next / previous window, with gestures on or off), the page's
// context menu and the left double-click of mouse-action slot 0.
//
// It filters the events of the widget the engine draws into (the view's render
// widget), before the engine sees them, and follows that widget when the
// engine replaces it. What to do with each event is CGestureTracker's
// decision; this class turns Qt events into its calls and carries out the
// reactions: status texts and commands through the window's host, and the
// replay of a plain right click.
//
// The engine opens its context menu on the right press (Chromium on Linux),
// the program on the release: a menu the engine asks for while the right
// button is still held is shown when it is released, and dropped when the
// wheel was turned meanwhile, so that switching windows leaves no menu behind.
//
// User-interface thread only.

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <memory>
#include <optional>

class CComGesture;
class CEngineView;
class CGestureTracker;
class CWebFrame;
class QMenu;
class QMouseEvent;
class QWheelEvent;
class QWidget;
struct GestureReaction;

class CPageMouseHandler final : public QObject
{
    Q_OBJECT

public:
    // view: the page view (parent and owner); frame: its browser window,
    // whose host gets the commands and texts.
    CPageMouseHandler(CEngineView *view, CWebFrame *frame);
    ~CPageMouseHandler() override;

    QWidget *renderWidget() const { return m_renderWidget; }

    // The engine asks for the page's context menu at globalPos (the view's
    // context-menu handler calls this).
    void ContextMenuRequested(const QPoint &globalPos);

    // Replays a right click at globalPos into this view's page, so that the
    // page opens its context menu; the replayed press is not taken for a
    // gesture. False when there is no render widget.
    bool ReplayRightClick(const QPoint &globalPos);

    // The handler of the page view whose page lies under globalPos, in the
    // same top-level window as near; nullptr when none.
    static CPageMouseHandler *HandlerAt(const QPoint &globalPos, const QWidget *near);

Q_SIGNALS:
    // The widget the engine draws into changed (nullptr: none for now).
    void renderWidgetChanged(QWidget *renderWidget);
    void contextMenuShown(QMenu *menu);
    // A menu request was dropped because the wheel turned with the right button held.
    void contextMenuDropped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Reattach();
    bool GesturesEnabled() const;
    CGestureTracker *Tracker();
    bool OnRightPress(const QMouseEvent *event);
    bool OnRightRelease(const QMouseEvent *event);
    bool OnLeftPress(const QMouseEvent *event);
    void OnLeftDoubleClick();
    bool OnWheel(const QWheelEvent *event);
    // Carries out what the tracker asked; true when the event stops here.
    bool Apply(const GestureReaction &reaction);
    void ShowContextMenu(const QPoint &globalPos);

    CEngineView *m_view;
    CWebFrame *m_frame;
    QPointer<QWidget> m_renderWidget;
    std::unique_ptr<CGestureTracker> m_tracker;
    CComGesture *m_trackerGesture = nullptr;

    // Between a right press seen here and its release.
    bool m_rightHeld = false;
    // The last right press reached the page and its menu request is still to come.
    bool m_awaitingMenu = false;
    // The wheel turned while the right button was held: drop that press's menu.
    bool m_dropMenu = false;
    // A menu the engine asked for while the right button was held.
    std::optional<QPoint> m_deferredMenu;
};
