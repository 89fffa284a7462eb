/*
 * Shows the favorites model as a tree and turns clicks, keys, menu commands and drops into model
 * calls and file operations. Menu choices all go through RunCommand, which other windows can call
 * as well, while links are opened through the m_open and m_openAll callbacks. For drags, TargetAt
 * turns a point into a parent and row, AcceptDrop decides whether and how a drop is taken, and
 * Drop carries it out. The state m_drop is shared by drag handling, the context menu and
 * paintEvent, which draws the mark from it. Since dialogs and menus run their own event loops,
 * indexes held across them are persistent.
 */
#include "favoritestree.h"

#include "comimagelist.h"
#include "favoritestreemodel.h"
#include "fileops.h"
#include "fileopsui.h"
#include "messagebox.h"
#include "stringtable.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDrag>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {
// Under this format the data is the UTF-8 path of the dragged item, which AcceptDrop and Drop turn
// back into an index.
const QString InternalMime = u"application/x-brambleway-favorites-item"_s;
constexpr int NameExistsText = 38014;
constexpr int RenameErrorCaption = 38015;
constexpr int FolderCreationFailedText = 38009;
constexpr int FolderNameTooLongText = 38013;

// One number serves as both the string id of the text and the command: it is stored as the
// action's data and read back by contextMenuEvent.
QAction *AddCommand(QMenu *menu, int id)
{
    QAction *action = menu->addAction(LoadString(id));
    action->setData(id);
    return action;
}
} // namespace

CFavoritesTree::CFavoritesTree(FavoritesTreeModel *model, const CComImageList *images, QWidget *parent)
    : QTreeView(parent), m_model(model), m_images(images)
{
    setObjectName(u"FavoritesTree"_s);
    // The model keeps this function, which holds the bare pointer, so the image list must live as
    // long as the model asks for decorations.
    if (images)
        m_model->SetDecoration([images](int image) { return QVariant(images->Icon(image)); });
    setModel(model);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setIconSize(QSize(CComImageList::ImageSize, CComImageList::ImageSize));
    setEditTriggers(QAbstractItemView::NoEditTriggers); // renaming starts only on request
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setMouseTracking(true); // hot tracking
    // A single click already toggles a folder in mouseReleaseEvent; leaving this on would toggle
    // it an extra time on a double click.
    setExpandsOnDoubleClick(false);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false); // the tree draws its own mark
    setDragDropMode(QAbstractItemView::DragDrop);
    setAutoScroll(true);
    setAutoScrollMargin(EdgeScrollMargin);
    setAutoExpandDelay(HoverExpandMs);
    connect(this, &QTreeView::expanded, this, &CFavoritesTree::OnExpanded);
    // Together with OnExpanded this keeps the model's record of open folders in step with the
    // view, also when a folder is closed by code.
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex &index) { m_model->SetExpanded(index, false); });
    connect(m_model, &FavoritesTreeModel::renameFailed, this,
            [this](const QString &oldName, CComFavorites::RenameResult result) {
                // Only a name clash is reported from here; other results end without a message.
                if (result != CComFavorites::RenameResult::NameExists)
                    return;
                // Not while the editor is still committing its text.
                QMetaObject::invokeMethod(
                        this,
                        [this, oldName] { MessageTwoIds(this, RenameErrorCaption, NameExistsText, MB_ICONERROR, oldName); },
                        Qt::QueuedConnection);
            });
}

// --- Opening ------------------------------------------------------------------------

void CFavoritesTree::OnExpanded(const QModelIndex &index)
{
    m_model->SetExpanded(index, true);
    // One open folder per level.
    const QModelIndex parent = index.parent();
    // Siblings only: folders open deeper inside a collapsed one are not touched. Each collapse
    // raises the collapsed signal, which records the closed state in the model. Opening B while A
    // is open on the same level thus closes A.
    for (int row = 0; row < m_model->rowCount(parent); ++row) {
        const QModelIndex sibling = m_model->index(row, 0, parent);
        if (sibling != index && isExpanded(sibling))
            collapse(sibling);
    }
}

// The one place where an item is activated, used by click, Enter and the open command. A folder
// toggles and a link goes to m_open; with no callback set, nothing happens.
void CFavoritesTree::OpenItem(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    if (m_model->IsFolder(index)) {
        setExpanded(index, !isExpanded(index));
        return;
    }
    const std::optional<QString> address = m_model->AddressOf(index);
    if (!address) {
        Reload(); // the file is gone or broken
        return;
    }
    if (m_open)
        m_open(*address);
}

// Reads the folder from the store, not from the model's rows. Only links directly in the folder
// count, subfolders are not entered, and a link whose address cannot be read is left out.
QStringList CFavoritesTree::LinksInFolder(const QModelIndex &folder) const
{
    QStringList addresses;
    // RunCommand passes an invalid index for the root, so IsFolder has to accept that as a folder
    // for the root's links to be found.
    if (!m_model->IsFolder(folder))
        return addresses;
    const QString path = m_model->PathOf(folder);
    const QList<FavoritesItem> items = m_model->store().ListFolder(path);
    for (const FavoritesItem &item : items) {
        if (item.kind != FavoritesItem::Kind::Link)
            continue;
        if (const std::optional<QString> address = m_model->store().ReadAddress(CComFavorites::ItemPath(path, item)))
            addresses.append(*address);
    }
    return addresses;
}

void CFavoritesTree::OpenLinksInFolder(const QModelIndex &folder)
{
    const QStringList addresses = LinksInFolder(folder);
    // All addresses go over in a single call, so the receiver can treat them as one group. An
    // empty folder makes no call.
    if (!addresses.isEmpty() && m_openAll)
        m_openAll(addresses);
}

bool CFavoritesTree::Reload()
{
    return m_model->Reload();
}

void CFavoritesTree::StartRename(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    setCurrentIndex(index);
    scrollTo(index);
    // Calling edit directly works in spite of NoEditTriggers, which only stops the view from
    // starting an editor by itself.
    edit(index);
}

// --- Context menu --------------------------------------------------------------------

QMenu *CFavoritesTree::BuildContextMenu(const QModelIndex &item, QWidget *parent)
{
    // There are three shapes: empty area, folder and link. The empty area has no delete or rename,
    // and only a folder offers a new folder inside itself. The caller deletes the menu.
    auto *menu = new QMenu(parent);
    const bool onItem = item.isValid();
    const bool folder = onItem && m_model->IsFolder(item);
    if (!onItem || folder) {
        AddCommand(menu, OpenLinksInFolderCommand);
        AddCommand(menu, OpenCommand);
        AddCommand(menu, NewFolderCommand);
        if (folder)
            AddCommand(menu, NewFolderInsideCommand);
        menu->addSeparator();
    } else {
        AddCommand(menu, OpenCommand);
        AddCommand(menu, OpenInDefaultBrowserCommand);
        AddCommand(menu, NewFolderCommand);
        menu->addSeparator();
        AddCommand(menu, CopyTitleCommand);
        AddCommand(menu, CopyAddressCommand);
        AddCommand(menu, CopyTitleAndAddressCommand);
    }
    AddCommand(menu, CopyPathCommand);
    if (onItem) {
        menu->addSeparator();
        AddCommand(menu, DeleteCommand);
        AddCommand(menu, RenameCommand);
        // Hiding is offered only while hidden items are shown, as an item hidden otherwise would
        // vanish from the tree with no way to reach it here. A negative IsHidden result leaves
        // both entries out, 0 offers Hide and a positive value Unhide.
        if (m_model->store().ShowHidden()) {
            const int hidden = IsHidden(m_model->PathOf(item));
            if (hidden >= 0) {
                menu->addSeparator();
                AddCommand(menu, hidden ? UnhideCommand : HideCommand);
            }
        }
    }
    menu->addSeparator();
    AddCommand(menu, PropertiesCommand);
    return menu;
}

void CFavoritesTree::contextMenuEvent(QContextMenuEvent *event)
{
    // From the keyboard the pointer may be anywhere, so the current item is used instead of the
    // one under it.
    const QModelIndex item = event->reason() == QContextMenuEvent::Keyboard ? currentIndex() : indexAt(event->pos());
    // The tree can be merged again while the menu's event loop runs; a plain index could then
    // point at the wrong row.
    const QPersistentModelIndex remembered(item);
    if (item.isValid()) {
        // Shown as the drop highlight while the menu is open.
        m_drop = DropTarget{true, item, 0, item, FavoritesDrop::Place::Into};
        viewport()->update();
    }
    QMenu *menu = BuildContextMenu(item, this);
    const QAction *chosen = menu->exec(event->globalPos());
    // 0 stands for a menu closed without a choice. The data is read before the menu is deleted, as
    // the action goes with it.
    const int command = chosen ? chosen->data().toInt() : 0;
    const bool permanent = QApplication::keyboardModifiers() & Qt::ShiftModifier;
    delete menu;
    ClearDropMark();
    // If the item vanished meanwhile, the command is dropped. An invalid index would otherwise be
    // taken as a click on the empty area and act on the root.
    if (command == 0 || (item.isValid() && !remembered.isValid()))
        return;
    RunCommand(command, remembered, permanent);
}

void CFavoritesTree::CopyText(const QString &text)
{
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

void CFavoritesTree::RunCommand(int command, const QModelIndex &item, bool permanent)
{
    // Deleting leaves the current item where it is, so removing another item by right click does
    // not move the selection first.
    if (command != DeleteCommand && item.isValid())
        setCurrentIndex(item);
    const QString path = m_model->PathOf(item);
    const bool folder = m_model->IsFolder(item);
    switch (command) {
    case OpenCommand:
        // The command opens a folder through the shell, unlike a click, which toggles it in the
        // tree.
        if (folder)
            RunShell(this, path);
        else
            OpenItem(item);
        break;
    case OpenInDefaultBrowserCommand:
        // Only web pages go to the desktop: its handler would run a "file:"
        // address of a program or a launcher file that a shortcut names.
        if (const std::optional<QString> address = m_model->AddressOf(item)) {
            const QUrl url(*address);
            if (url.isValid() && (url.scheme() == u"http"_s || url.scheme() == u"https"_s))
                QDesktopServices::openUrl(url);
        }
        break;
    case OpenLinksInFolderCommand:
        // Whatever is not a folder stands for the root.
        OpenLinksInFolder(folder ? item : QModelIndex());
        break;
    case NewFolderCommand:
        // The new folder is made beside the item, under its parent, and at the top level when
        // there is no item.
        NewFolder(item.isValid() ? item.parent() : QModelIndex());
        break;
    case NewFolderInsideCommand:
        if (folder)
            NewFolder(item);
        break;
    case CopyTitleCommand:
        CopyText(m_model->Name(item));
        break;
    case CopyAddressCommand:
        CopyText(m_model->AddressOf(item).value_or(QString()));
        break;
    case CopyTitleAndAddressCommand:
        if (const std::optional<QString> address = m_model->AddressOf(item))
            CopyText(m_model->Name(item) + u"\r\n"_s + *address);
        break;
    case CopyPathCommand:
        CopyText(path);
        break;
    case DeleteCommand:
        Delete(item, permanent);
        break;
    case RenameCommand:
        StartRename(item);
        break;
    case HideCommand:
    case UnhideCommand:
        // Without an item nothing is hidden; the tested index keeps the command away from the root
        // folder.
        if (item.isValid())
            SetHidden(path, command == HideCommand);
        break;
    case PropertiesCommand:
        ShowProperties(this, path);
        break;
    default:
        break;
    }
}

void CFavoritesTree::NewFolder(const QModelIndex &parent)
{
    QModelIndex created;
    // The folder is created first under a default name, and `created` receives its index for the
    // rename that follows. On both failures nothing is left to edit, so the method ends after the
    // message.
    const FavoritesTreeModel::NewFolderResult result =
            m_model->CreateFolder(parent, LoadString(NewFolderNameText), &created);
    if (result == FavoritesTreeModel::NewFolderResult::TooLong) {
        MessageById(this, FolderNameTooLongText, MB_ICONINFORMATION);
        return;
    }
    if (result == FavoritesTreeModel::NewFolderResult::Failed) {
        MessageById(this, FolderCreationFailedText, MB_ICONERROR);
        return;
    }
    // The row must be visible for its editor to open, so a closed parent is expanded before
    // StartRename.
    if (parent.isValid() && !isExpanded(parent))
        expand(parent);
    StartRename(created);
}

void CFavoritesTree::Delete(const QModelIndex &index, bool permanent)
{
    if (!index.isValid())
        return;
    const QPersistentModelIndex item(index);
    m_model->RecordOwnChange();
    const QString path = m_model->PathOf(index);
    // The row goes only after the file operation has succeeded, so a refused or failed delete
    // leaves the item in the tree. The persistent index also covers a row that is already gone by
    // then.
    if ((permanent ? DeleteFiles(path) : RecycleFiles(path)) && item.isValid())
        m_model->RemoveItem(item);
}

// --- Keys and mouse ------------------------------------------------------------------

void CFavoritesTree::keyPressEvent(QKeyEvent *event)
{
    // While a name is being edited, Enter, Delete and F2 belong to the editor and go straight to
    // the base class.
    if (state() != QAbstractItemView::EditingState) {
        // Masked to three keys, so that flags such as the keypad modifier do not spoil the
        // comparison for F2.
        const Qt::KeyboardModifiers modifiers = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter on a folder, or with nothing current, falls through to the base class.
            if (currentIndex().isValid() && !m_model->IsFolder(currentIndex())) {
                OpenItem(currentIndex());
                return;
            }
            break;
        case Qt::Key_Delete:
            // Shift+Delete removes for good, plain Delete recycles. The key is consumed even when
            // nothing is current.
            Delete(currentIndex(), modifiers & Qt::ShiftModifier);
            return;
        case Qt::Key_F2:
            if (modifiers == Qt::NoModifier) {
                StartRename(currentIndex());
                return;
            }
            break;
        default:
            break;
        }
    }
    QTreeView::keyPressEvent(event);
}

void CFavoritesTree::mouseReleaseEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // visualRect leaves out the indentation, and with it the branch arrow, so a click on the arrow
    // is not on the label.
    const bool onLabel = index.isValid() && visualRect(index).contains(event->position().toPoint());
    // Must be read before the base call, which resets the view's state; afterwards the end of a
    // drag would look like a click.
    const bool plainClick = event->button() == Qt::LeftButton && state() != QAbstractItemView::DraggingState;
    QTreeView::mouseReleaseEvent(event);
    // The branch arrow opens and closes on its own.
    if (plainClick && onLabel && index == currentIndex())
        OpenItem(index);
}

// --- Drag and drop --------------------------------------------------------------------

void CFavoritesTree::startDrag(Qt::DropActions)
{
    const QModelIndex index = currentIndex();
    if (!index.isValid())
        return;
    QMimeData *mime = m_model->mimeData({index});
    if (!mime)
        return;
    auto *drag = new QDrag(this);
    // The drag takes over the mime data, so it is not deleted here.
    drag->setMimeData(mime);
    if (m_images)
        drag->setPixmap(m_images->Image(m_model->ImageOf(index)));
    // No hot tracking and no tips while the item is carried.
    setMouseTracking(false);
    // Read by viewportEvent, which suppresses tool tips while this is set.
    m_dragging = true;
    // The tree moves or copies its own items at the drop; the source keeps
    // nothing to delete afterwards.
    drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::MoveAction);
    // exec returns only when the drag is over, so from here on the normal state is restored, also
    // after a cancelled drag or a drop on another window, where Drop of this tree is not called.
    m_dragging = false;
    setMouseTracking(true);
    ClearDropMark();
}

CFavoritesTree::DropTarget CFavoritesTree::TargetAt(const QPoint &pos) const
{
    DropTarget target;
    target.valid = true;
    const QModelIndex on = indexAt(pos);
    // Below the last row the drop goes to the end of the top level. `on` stays invalid, so
    // paintEvent draws no mark for it.
    if (!on.isValid()) {
        target.row = m_model->rowCount();
        return target;
    }
    const QRect rect = visualRect(on);
    const bool folder = m_model->IsFolder(on);
    target.on = on;
    // The place depends on how far down the row the pointer is and on whether the row is a folder.
    target.place = FavoritesDrop::PlaceFor(pos.y() - rect.top(), rect.height(), folder);
    switch (target.place) {
    case FavoritesDrop::Place::Before:
        target.parent = on.parent();
        target.row = on.row();
        break;
    case FavoritesDrop::Place::After:
        target.parent = on.parent();
        // Rows are insertion points: over row 2, Before gives 2 and After gives 3 under the same
        // parent, while Into a folder with five items gives row 5 inside it.
        target.row = on.row() + 1;
        break;
    case FavoritesDrop::Place::Into:
        target.parent = on;
        target.row = m_model->rowCount(on);
        break;
    }
    return target;
}

// Changes nothing but the two output values, so it can run on each drag move as well as at the
// drop. `target` is filled even when the result is false.
bool CFavoritesTree::AcceptDrop(const QPoint &pos, const QMimeData *mime, Qt::KeyboardModifiers modifiers,
                                DropTarget &target, Qt::DropAction &action) const
{
    target = TargetAt(pos);
    const QString root = m_model->store().RootPath();
    if (mime->hasFormat(InternalMime)) {
        const QString path = QString::fromUtf8(mime->data(InternalMime));
        // The path is looked up in this tree's model. If it is not found there, the data gets a
        // second chance as plain file URLs.
        const QModelIndex source = m_model->IndexOfPath(path);
        if (source.isValid()) {
            if (!m_model->CanDropAt(source, target.parent, target.row))
                return false;
            action = FavoritesDrop::Moves(modifiers, path, root) ? Qt::MoveAction : Qt::CopyAction;
            return true;
        }
    }
    if (!mime->hasUrls())
        return false;
    // The first acceptable file decides the action for the whole drag; the others are sorted out
    // later in Drop.
    for (const QUrl &url : mime->urls()) {
        if (url.isLocalFile() && FavoritesDrop::IsAcceptedPath(url.toLocalFile())) {
            action = FavoritesDrop::Moves(modifiers, url.toLocalFile(), root) ? Qt::MoveAction : Qt::CopyAction;
            return true;
        }
    }
    return false;
}

void CFavoritesTree::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(InternalMime) || event->mimeData()->hasUrls()) {
        // Only the kind of data is checked on entry. Whether the position is suitable is decided
        // anew on each move.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        // The base handler, which would set this state, is not called. The view opens a folder the
        // pointer rests on only while it is in DraggingState.
        setState(QAbstractItemView::DraggingState);
    } else {
        event->ignore();
    }
}

void CFavoritesTree::dragMoveEvent(QDragMoveEvent *event)
{
    // The base class scrolls near the edges and opens a folder the pointer
    // rests on; whether the drop is taken is decided here.
    QTreeView::dragMoveEvent(event);
    DropTarget target;
    Qt::DropAction action = Qt::CopyAction;
    // This result replaces whatever the base class decided about the event, so this check has to
    // follow the base call.
    if (AcceptDrop(event->position().toPoint(), event->mimeData(), event->modifiers(), target, action)) {
        event->setDropAction(action);
        event->accept();
        m_drop = target;
    } else {
        event->ignore();
        m_drop = DropTarget{};
    }
    viewport()->update();
}

void CFavoritesTree::dragLeaveEvent(QDragLeaveEvent *event)
{
    QTreeView::dragLeaveEvent(event);
    ClearDropMark();
}

void CFavoritesTree::dropEvent(QDropEvent *event)
{
    // The base dropEvent is bypassed, so the dragging state set on entry is ended by hand.
    setState(QAbstractItemView::NoState);
    const std::optional<Qt::DropAction> done = Drop(event->position().toPoint(), event->mimeData(), event->modifiers());
    if (!done) {
        event->ignore();
        return;
    }
    event->setDropAction(*done);
    event->accept();
}

std::optional<Qt::DropAction> CFavoritesTree::Drop(const QPoint &pos, const QMimeData *mime,
                                                   Qt::KeyboardModifiers modifiers)
{
    // The target is worked out again from the drop position instead of being taken from m_drop, so
    // the method does not depend on an earlier drag move.
    DropTarget target;
    Qt::DropAction action = Qt::CopyAction;
    const bool accepted = mime && AcceptDrop(pos, mime, modifiers, target, action);
    // Cleared on refusal too, and before any file operation, so that no mark stays behind a
    // message box.
    ClearDropMark();
    if (!accepted)
        return std::nullopt;
    const bool move = action == Qt::MoveAction;
    const QModelIndex source = mime->hasFormat(InternalMime)
                                       ? m_model->IndexOfPath(QString::fromUtf8(mime->data(InternalMime)))
                                       : QModelIndex();
    if (source.isValid()) {
        // Within one folder only the order changes and no file is touched, whichever action was
        // chosen. Between folders the model gets a function that does the copying or moving of
        // files, with `move` telling which.
        const bool done = source.parent() == QModelIndex(target.parent)
                                  ? m_model->ReorderTo(source, target.row)
                                  : m_model->TransferTo(source, target.parent, target.row, move,
                                                        [this](const QStringList &paths, const QString &folder, bool m) {
                                                            return CopyOrMoveFiles(this, paths, folder, m, false);
                                                        });
        // Sent only when the model reports success.
        if (done)
            Q_EMIT orderChanged();
        // The tree did the whole work: the drag source deletes nothing.
        return Qt::CopyAction;
    }
    QStringList paths;
    for (const QUrl &url : mime->urls()) {
        // The same filter as in AcceptDrop, applied to each URL: a drag of two acceptable files
        // and one web address gives two paths. target.row is not used for files from outside, only
        // the folder.
        if (url.isLocalFile() && FavoritesDrop::IsAcceptedPath(url.toLocalFile()))
            paths.append(url.toLocalFile());
    }
    // The views follow through the change notice.
    CopyOrMoveFiles(this, paths, m_model->PathOf(target.parent), move, false);
    return action;
}

bool CFavoritesTree::viewportEvent(QEvent *event)
{
    // Returning true marks the tip request as handled, so the base class shows nothing.
    if (event->type() == QEvent::ToolTip && m_dragging)
        return true;
    return QTreeView::viewportEvent(event);
}

void CFavoritesTree::ClearDropMark()
{
    // Called at the end of drags, drops and the context menu, often with no mark set; the early
    // return saves a repaint.
    if (!m_drop.valid)
        return;
    m_drop = DropTarget{};
    viewport()->update();
}

void CFavoritesTree::paintEvent(QPaintEvent *event)
{
    // The base class paints the rows first, as the mark would otherwise be covered by them.
    QTreeView::paintEvent(event);
    if (!m_drop.valid || !m_drop.on.isValid())
        return;
    const QRect rect = visualRect(m_drop.on);
    QPainter painter(viewport());
    const QColor colour = palette().color(QPalette::Highlight);
    switch (m_drop.place) {
    case FavoritesDrop::Place::Into:
        painter.setPen(QPen(colour, 1));
        // A one-pixel pen draws one pixel beyond the width and height given, so for a 100 by 20
        // row the rectangle is 99 by 19 and the frame stays inside the row.
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        break;
    case FavoritesDrop::Place::Before:
        // Two pixels astride the row's upper edge: for a row starting at y 40 they are 39 and 40.
        // Starting at the label's left edge, the line also shows the level the item will land on.
        painter.fillRect(QRect(rect.left(), rect.top() - 1, viewport()->width() - rect.left(), 2), colour);
        break;
    case FavoritesDrop::Place::After:
        // QRect::bottom is top + height - 1, so a row at y 40 of height 20 is marked at 59 and 60,
        // the same pixels as Before on a row starting at 60.
        painter.fillRect(QRect(rect.left(), rect.bottom(), viewport()->width() - rect.left(), 2), colour);
        break;
    }
}
