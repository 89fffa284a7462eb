/*
 * Sits in front of the page's render widget and sorts its keys between engine and bindings. A key
 * taken here passes twice: its ShortcutOverride is claimed, and the KeyPress that follows posts
 * the command.
 */
#include "pagekeyrouter.h"

#include "comcmd.h"
#include "webframe.h"
#include "webframehost.h"

#include <QKeyEvent>
#include <QWidget>

CPageKeyRouter::CPageKeyRouter(CWebFrame *frame, QObject *parent)
    : QObject(parent)
    , m_frame(frame)
{
}

void CPageKeyRouter::Attach(QWidget *renderWidget)
{
    if (m_renderWidget == renderWidget)
        return;
    // The pointer is a QPointer, null once the old widget is destroyed, so there may be nothing to
    // detach from.
    if (m_renderWidget)
        m_renderWidget->removeEventFilter(this);
    m_renderWidget = renderWidget;
    if (m_renderWidget)
        m_renderWidget->installEventFilter(this);
}

// 0 means an unbound key as well as a missing command component.
int CPageKeyRouter::BoundCommand(const QKeyEvent *event)
{
    if (!g_pComCmd)
        return 0;
    const KeyPress press{event->key(), event->modifiers(), event->nativeScanCode()};
    return g_pComCmd->CommandForKey(press, KeyDispatchMode::MainWindow);
}

bool CPageKeyRouter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_renderWidget
        || (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress))
        return QObject::eventFilter(watched, event);

    auto *key = static_cast<QKeyEvent *>(event);
    const PageKeyRoute route = CComCmd::PageKeyRouting(KeyPress{key->key(), key->modifiers(), key->nativeScanCode()});
    if (route == PageKeyRoute::BrowserFirst)
        return false;
    const int command = BoundCommand(key);
    // An unbound key of the remaining class goes on and is stopped below without a command.
    if (command == 0 && route == PageKeyRoute::BindingsFirst)
        return false;

    if (event->type() == QEvent::ShortcutOverride) {
        // Claim the key so that it comes here as a key press, where it stops.
        event->accept();
        return true;
    }
    CWebFrameHost *host = m_frame->host();
    // Without a host, or while the window closes, the command is dropped but the key is still kept
    // from the engine.
    if (command != 0 && host && !m_frame->IsClosing())
        host->PostCommand(command);
    return true;
}
