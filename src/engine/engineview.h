#pragma once

// The widget that shows an engine page. It holds the engine's own view
// inside (the one widget-level use of the engine); the program reaches the
// page through CEnginePage and the view through the calls below.
//
// Stable: the public and protected functions. User-interface thread only.

#include <QWidget>

class CEnginePage;
class QMenu;
class QPoint;
class QPrinter;

class CEngineView : public QWidget
{
    Q_OBJECT

public:
    explicit CEngineView(QWidget *parent = nullptr);
    ~CEngineView() override;

    // Shows page (not owned; it must outlive the view or be set again).
    void SetPage(CEnginePage *page);
    // The widget the engine draws the page into and sends input to; the
    // engine may replace it (engineWidget gets a new child then). May be null.
    QWidget *renderWidget() const;
    // The engine's own view, parent of the render widget.
    QWidget *engineWidget() const;
    // The engine's menu for the place last asked about (ContextMenuRequested),
    // with the program's texts. The caller owns it.
    QMenu *CreateStandardContextMenu();
    // Prints the page; printFinished follows.
    void Print(QPrinter *printer);

    // Those of the engine's view.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void printFinished(bool ok);

protected:
    // The engine asks for the page's context menu at globalPos.
    virtual void ContextMenuRequested(const QPoint &globalPos);
    void resizeEvent(QResizeEvent *event) override;

private:
    class View;
    View *m_view;
};
