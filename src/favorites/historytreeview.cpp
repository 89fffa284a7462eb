/*
 * Shows the history model through a proxy that turns image numbers into icons, and translates
 * clicks, keys and menu choices into signals or model calls. The view's own functions take proxy
 * indexes while m_model takes source indexes, so each call to the model goes through SourceIndex.
 * Opening a folder collapses its siblings and fetches its rows; collapsing makes the model forget
 * them. Pages are not opened here: the signals carry an address, or a row for closed pages, to
 * whoever is connected.
 */
#include "historytreeview.h"

#include "comimagelist.h"
#include "historytreemodel.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QMenu>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

// The texts of the items' context menus.
const QString OpenText = u"開く(&O)"_s;
const QString OpenHereText = u"現在のウィンドウで開く(&W)"_s;
const QString CopyAddressText = u"アドレスをコピー(&C)"_s;
const QString ExpandText = u"展開(&X)"_s;
// Shares the access key X with ExpandText, as a menu shows only one of the two.
const QString CollapseText = u"折りたたむ(&X)"_s;
const QString DeleteText = u"履歴から削除(&D)"_s;

// The model's image numbers drawn from the shared image list.
class HistoryIconModel final : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Answers the decoration role from the source's image and overlay numbers. Other roles, and
    // decorations while there is no shared image list, pass through unchanged.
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

// An invalid index yields 0, which is ClosedPagesNode, so callers must test the index first.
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
    // The view then measures one row and uses its height for all, so every row must be equally
    // high.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // The first click of a double click may already have opened a folder through Activate;
    // toggling on the second would close it again.
    setExpandsOnDoubleClick(false);
    setMouseTracking(true); // hot tracking
    setIconSize(QSize(CComImageList::ImageSize, CComImageList::ImageSize));
    connect(this, &QTreeView::expanded, this, &CHistoryTreeView::OnExpanded);
    connect(this, &QTreeView::collapsed, this, &CHistoryTreeView::OnCollapsed);
    connect(this, &QTreeView::clicked, this, &CHistoryTreeView::Activate);
    // Must follow setModel, since the index belongs to the proxy and setModel replaces the
    // selection model.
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

// Shared by clicks, Enter and the menu's open command. Enter may come without a current item,
// hence the test.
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
    // A click never closes a folder, and a closed folder that still has rows stays closed.
    default:
        // A folder not read yet is read and opened.
        if (!isExpanded(viewIndex) && model()->rowCount(viewIndex) == 0)
            expand(viewIndex);
        break;
    }
}

QMenu *CHistoryTreeView::ContextMenuFor(const QModelIndex &viewIndex, QWidget *parent)
{
    if (!viewIndex.isValid())
        return nullptr;
    auto *menu = new QMenu(parent);
    // The menu does not block, so the tree may change while it is open. The persistent index
    // follows its row or becomes invalid: if a row is inserted above row 2, the action works on
    // row 3.
    const QPersistentModelIndex item(viewIndex);
    // Copied now, so that the actions using the address work even if the item has gone by then.
    const QString address = viewIndex.data(HistoryTreeModel::AddressRole).toString();
    const auto addCopy = [menu, address] {
        menu->addAction(CopyAddressText, menu, [address] { QGuiApplication::clipboard()->setText(address); });
    };
    const auto addDelete = [this, menu, item] {
        menu->addAction(DeleteText, this, [this, item] {
            if (item.isValid())
                m_model->DeleteFromHistory(SourceIndex(item));
        });
    };
    const HistoryTreeModel::Kind kind = KindOf(viewIndex);
    switch (kind) {
    case HistoryTreeModel::Page:
    case HistoryTreeModel::ClosedPage: {
        // The default: what a click does.
        QAction *open = menu->addAction(OpenText, this, [this, item] {
            if (item.isValid())
                Activate(item);
        });
        menu->setDefaultAction(open);
        if (kind == HistoryTreeModel::Page) {
            menu->addAction(OpenHereText, this, [this, address] { Q_EMIT pageActivatedHere(address); });
        }
        menu->addSeparator();
        addCopy();
        if (kind == HistoryTreeModel::Page) {
            menu->addSeparator();
            addDelete();
        }
        break;
    }
    case HistoryTreeModel::ClosedPagesNode:
    case HistoryTreeModel::Group:
    case HistoryTreeModel::Site: {
        // Kept by the action, so that it does what its text says even if the folder was opened or
        // closed meanwhile.
        const bool open = isExpanded(viewIndex);
        QAction *toggle = menu->addAction(open ? CollapseText : ExpandText, this, [this, item, open] {
            if (!item.isValid())
                return;
            if (open)
                collapse(item);
            else
                expand(item);
        });
        menu->setDefaultAction(toggle);
        if (kind != HistoryTreeModel::ClosedPagesNode) {
            menu->addSeparator();
            addDelete();
        }
        break;
    }
    }
    return menu;
}

void CHistoryTreeView::contextMenuEvent(QContextMenuEvent *event)
{
    // From the keyboard: the current item's menu at the item.
    const QModelIndex index = event->reason() == QContextMenuEvent::Mouse ? indexAt(event->pos()) : currentIndex();
    QMenu *menu = ContextMenuFor(index, this);
    if (!menu)
        return;
    // A right click makes its item current, so that the highlighted row is the one the menu acts
    // on.
    if (event->reason() == QContextMenuEvent::Mouse)
        setCurrentIndex(index);
    // visualRect is in viewport coordinates, so the viewport maps it to the screen.
    const QPoint at = event->reason() == QContextMenuEvent::Mouse
        ? event->globalPos()
        : viewport()->mapToGlobal(visualRect(index).bottomLeft());
    // popup returns at once, so the menu has to delete itself; otherwise each one would stay a
    // child of the view until the view goes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(at);
}

void CHistoryTreeView::OnExpanded(const QModelIndex &viewIndex)
{
    // One branch open at a time.
    const QModelIndex parentIndex = viewIndex.parent();
    // Only siblings are closed, so the folders above stay open. Each collapse runs OnCollapsed:
    // opening a second group closes the first and forgets its sites, while the rows counted here
    // remain.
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

// Also runs for the siblings that OnExpanded closes, not just for folders the user closes.
void CHistoryTreeView::OnCollapsed(const QModelIndex &viewIndex)
{
    const QModelIndex source = SourceIndex(viewIndex);
    m_model->SetExpanded(source, false);
    // Read again next time.
    m_model->Forget(source);
}

// Keys are tried in a fixed order: the tree's own, then plain navigation, then the key handler,
// and last the base class. Navigation keys therefore never reach the handler, whereas Right on a
// page does.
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
    // The handler may be unset, and calling an empty std::function throws, hence the first test.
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
        // A closed page's tip is asked for by row; without a callback the model's own tip text is
        // used.
        if (index.isValid() && KindOf(index) == HistoryTreeModel::ClosedPage && m_closedTip) {
            tip = m_closedTip(index.row());
            // Each tab becomes a line break, so a text of two parts with a tab between them shows
            // as two lines.
            tip.replace(u'\t', u'\n');
        } else if (index.isValid()) {
            tip = index.data(Qt::ToolTipRole).toString();
        }
        // An empty text, as over blank space, takes away a tip still showing from another row.
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(index));
        return true;
    }
    return QTreeView::viewportEvent(event);
}
