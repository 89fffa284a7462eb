#pragma once

// The keys pressed inside a page: decides, by the page key routing class of
// CComCmd, whether the engine or the key bindings see a key first. Keys of
// the class "bindings only" (F5, Ctrl+F, Ctrl+N) never reach the engine, bound
// or not; "bindings first" keys reach it only when no binding takes them;
// "browser first" keys go to the engine, which hands the ones it does not use
// on to the main window's key path (through the view's parent widgets).
//
// An event filter on the view's render widget; CPageMouseHandler tells it
// when that widget changes. User-interface thread only.

#include <QObject>
#include <QPointer>

class CWebFrame;
class QKeyEvent;
class QWidget;

class CPageKeyRouter final : public QObject
{
    Q_OBJECT

public:
    // frame: where the commands go (its host). Not owned; the router is a
    // child of the view.
    CPageKeyRouter(CWebFrame *frame, QObject *parent);

    // Filters the keys of renderWidget from now on (nullptr: of none).
    void Attach(QWidget *renderWidget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The command the bindings give this key, 0 for none.
    static int BoundCommand(const QKeyEvent *event);

    CWebFrame *m_frame;
    QPointer<QWidget> m_renderWidget;
};
