#pragma once

// The history bar's tree: the history tree model drawn with the shared
// image list, one branch open at a time, pages opened by a click or Enter,
// folders read when first opened and forgotten when closed. Right opens a
// folder, Left closes it (and does nothing on a page), F5 asks for a
// refresh; other keys go to the main window's key bindings. The context
// menu of an item opens, copies or deletes it from the history.

#include <QTreeView>

#include <functional>

class HistoryTreeModel;
class QIdentityProxyModel;
class QMenu;

class CHistoryTreeView final : public QTreeView
{
    Q_OBJECT

public:
    explicit CHistoryTreeView(HistoryTreeModel *model, QWidget *parent = nullptr);

    HistoryTreeModel *historyModel() const { return m_model; }
    // The index of the history model for a row of this view, and back.
    QModelIndex SourceIndex(const QModelIndex &viewIndex) const;
    QModelIndex ViewIndex(const QModelIndex &sourceIndex) const;

    // Keys the tree does not take itself; true when handled.
    void SetKeyHandler(std::function<bool(QKeyEvent *)> handler) { m_keyHandler = std::move(handler); }
    // The tip of the closed page at a row (its text with tabs).
    void SetClosedPageTip(std::function<QString(int)> tip) { m_closedTip = std::move(tip); }

    // What a click or Enter does to an item.
    void Activate(const QModelIndex &viewIndex);
    // The context menu of an item, owned by parent; null for none. Its
    // actions act on the item when triggered.
    QMenu *ContextMenuFor(const QModelIndex &viewIndex, QWidget *parent);

Q_SIGNALS:
    void pageActivated(const QString &address);
    void closedPageActivated(int row);
    // A page is to open in the active window instead of a new one.
    void pageActivatedHere(const QString &address);
    void refreshRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void OnExpanded(const QModelIndex &viewIndex);
    void OnCollapsed(const QModelIndex &viewIndex);

    HistoryTreeModel *m_model;
    QIdentityProxyModel *m_icons;
    std::function<bool(QKeyEvent *)> m_keyHandler;
    std::function<QString(int)> m_closedTip;
};
