#include "historytreeview.h"

#include "comimagelist.h"
#include "historytreemodel.h"

#include <QHelpEvent>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QToolTip>

namespace {

// The model's image numbers drawn from the shared image list.
class HistoryIconModel final : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DecorationRole && g_pComImageList) {
            const int image = QIdentityProxyModel::data(index, HistoryTreeModel::ImageRole).toInt();
            const int overlay = QIdentityProxyModel::data(index, HistoryTreeModel::OverlayRole).toInt();
            return g_pComImageList->Icon(image, overlay);
        }
        return QIdentityProxyModel::data(index, role);
    }
};

HistoryTreeModel::Kind KindOf(const QModelIndex &index)
{
    return HistoryTreeModel::Kind(index.data(HistoryTreeModel::KindRole).toInt());
}

} // namespace

CHistoryTreeView::CHistoryTreeView(HistoryTreeModel *model, QWidget *parent)
    : QTreeView(parent), m_model(model), m_icons(new HistoryIconModel(this))
{
    m_icons->setSourceModel(model);
    setModel(m_icons);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setExpandsOnDoubleClick(false);
    setMouseTracking(true); // hot tracking
    setIconSize(QSize(CComImageList::ImageSize, CComImageList::ImageSize));
    connect(this, &QTreeView::expanded, this, &CHistoryTreeView::OnExpanded);
    connect(this, &QTreeView::collapsed, this, &CHistoryTreeView::OnCollapsed);
    connect(this, &QTreeView::clicked, this, &CHistoryTreeView::Activate);
    setCurrentIndex(ViewIndex(model->ClosedPagesIndex()));
}

QModelIndex CHistoryTreeView::SourceIndex(const QModelIndex &viewIndex) const
{
    return m_icons->mapToSource(viewIndex);
}

QModelIndex CHistoryTreeView::ViewIndex(const QModelIndex &sourceIndex) const
{
    return m_icons->mapFromSource(sourceIndex);
}

void CHistoryTreeView::Activate(const QModelIndex &viewIndex)
{
    if (!viewIndex.isValid())
        return;
    switch (KindOf(viewIndex)) {
    case HistoryTreeModel::Page:
        Q_EMIT pageActivated(viewIndex.data(HistoryTreeModel::AddressRole).toString());
        break;
    case HistoryTreeModel::ClosedPage:
        Q_EMIT closedPageActivated(viewIndex.row());
        break;
    default:
        // A folder not read yet is read and opened.
        if (!isExpanded(viewIndex) && model()->rowCount(viewIndex) == 0)
            expand(viewIndex);
        break;
    }
}

void CHistoryTreeView::OnExpanded(const QModelIndex &viewIndex)
{
    // One branch open at a time.
    const QModelIndex parentIndex = viewIndex.parent();
    for (int r = 0; r < model()->rowCount(parentIndex); ++r) {
        const QModelIndex sibling = model()->index(r, 0, parentIndex);
        if (sibling != viewIndex && isExpanded(sibling))
            collapse(sibling);
    }
    m_model->SetExpanded(SourceIndex(viewIndex), true);
    // Read now, not at the next layout: the folder's items are there as soon
    // as it is open.
    if (model()->canFetchMore(viewIndex))
        model()->fetchMore(viewIndex);
}

void CHistoryTreeView::OnCollapsed(const QModelIndex &viewIndex)
{
    const QModelIndex source = SourceIndex(viewIndex);
    m_model->SetExpanded(source, false);
    // Read again next time.
    m_model->Forget(source);
}

void CHistoryTreeView::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex current = currentIndex();
    const bool folder = current.isValid() && m_model->IsFolder(SourceIndex(current));
    switch (event->key()) {
    case Qt::Key_Right:
        if (folder) {
            expand(current);
            return;
        }
        break;
    case Qt::Key_Left:
        if (folder)
            collapse(current);
        return; // on a page: swallowed
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Activate(current);
        return;
    case Qt::Key_F5:
        Q_EMIT refreshRequested();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        QTreeView::keyPressEvent(event);
        return;
    default:
        break;
    }
    if (m_keyHandler && m_keyHandler(event))
        return;
    QTreeView::keyPressEvent(event);
}

bool CHistoryTreeView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(help->pos());
        QString tip;
        if (index.isValid() && KindOf(index) == HistoryTreeModel::ClosedPage && m_closedTip) {
            tip = m_closedTip(index.row());
            tip.replace(u'\t', u'\n');
        } else if (index.isValid()) {
            tip = index.data(Qt::ToolTipRole).toString();
        }
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(index));
        return true;
    }
    return QTreeView::viewportEvent(event);
}
