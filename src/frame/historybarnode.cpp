/*
 * Mirrors the closed-page list into the history tree. Changes go to the history model, while
 * selection goes through the view, whose indexes differ from the model's and are mapped by
 * ViewIndex().
 */
#include "historybarnode.h"

#include "historytreemodel.h"
#include "historytreeview.h"

bool CHistoryBarNode::InsertFront(const QString &title, const QString &address)
{
    m_tree->historyModel()->InsertClosedPage(0, title, address);
    return true;
}

void CHistoryBarNode::Append(const QString &title, const QString &address)
{
    HistoryTreeModel *model = m_tree->historyModel();
    model->InsertClosedPage(model->ClosedPageCount(), title, address);
}

void CHistoryBarNode::RemoveOldest()
{
    HistoryTreeModel *model = m_tree->historyModel();
    // The newest page is at row 0, so with five pages the oldest is row 4.
    model->RemoveClosedPage(model->ClosedPageCount() - 1);
}

void CHistoryBarNode::RemoveAt(int index)
{
    m_tree->historyModel()->RemoveClosedPage(index);
}

void CHistoryBarNode::SelectItem(int index)
{
    HistoryTreeModel *model = m_tree->historyModel();
    const QModelIndex node = m_tree->ViewIndex(model->ClosedPagesIndex());
    // A collapsed node stays collapsed, and the selection is left as it was.
    if (!m_tree->isExpanded(node))
        return;
    const QModelIndex item = m_tree->model()->index(index, 0, node);
    if (item.isValid())
        m_tree->setCurrentIndex(item);
}

void CHistoryBarNode::SelectNone()
{
    m_tree->setCurrentIndex(m_tree->ViewIndex(m_tree->historyModel()->ClosedPagesIndex()));
}
