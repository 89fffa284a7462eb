/*
 * Wraps the engine's web view in a plain widget that the program can subclass. The private inner
 * view fills the widget, takes its focus and turns a context-menu event into a call of
 * ContextMenuRequested on the owner. Size hints, printing and the page setting are passed straight
 * on to the inner view.
 */
#include "engineview.h"

#include "enginepage.h"
#include "enginepagetexts.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QResizeEvent>
#include <QWebEnginePage>
#include <QWebEngineView>

// Exists to redirect the context-menu event: the base handler is not called, so no engine menu
// opens unless the owner creates one.
class CEngineView::View final : public QWebEngineView
{
public:
    explicit View(CEngineView *owner) : QWebEngineView(owner), m_owner(owner) {}

protected:
    void contextMenuEvent(QContextMenuEvent *event) override { m_owner->ContextMenuRequested(event->globalPos()); }

private:
    // Also the Qt parent, which deletes this view with its children; the pointer owns nothing.
    CEngineView *m_owner;
};

CEngineView::CEngineView(QWidget *parent)
    : QWidget(parent)
    , m_view(new View(this))
{
    // The engine's view fills this widget (resizeEvent); no layout needed.
    setFocusProxy(m_view);
    // Signal connected to signal: the inner view's result is emitted again unchanged.
    connect(m_view, &QWebEngineView::printFinished, this, &CEngineView::printFinished);
}

CEngineView::~CEngineView() = default;

void CEngineView::SetPage(CEnginePage *page)
{
    m_view->setPage(page ? page->webPage() : nullptr);
}

QWidget *CEngineView::renderWidget() const
{
    // The engine hands its focus to the widget it renders into, so the focus proxy is that widget;
    // ask again rather than keep the pointer.
    return m_view->focusProxy();
}

QWidget *CEngineView::engineWidget() const
{
    return m_view;
}

QMenu *CEngineView::CreateStandardContextMenu()
{
    // The engine's entries get their texts here, when a menu first needs
    // them, rather than with every page.
    ApplyPageActionTexts(m_view->page());
    // The menu is built from the page's actions, hence the texts are applied first.
    return m_view->createStandardContextMenu();
}

void CEngineView::Print(QPrinter *printer)
{
    m_view->print(printer);
}

QSize CEngineView::sizeHint() const
{
    return m_view->sizeHint();
}

QSize CEngineView::minimumSizeHint() const
{
    return m_view->minimumSizeHint();
}

void CEngineView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // rect() starts at 0,0 in this widget's own coordinates, which are the ones a child's geometry
    // uses.
    m_view->setGeometry(rect());
}

void CEngineView::ContextMenuRequested(const QPoint &globalPos)
{
    // Does nothing here; a subclass overrides it to show a menu.
    Q_UNUSED(globalPos);
}
