/*
 * Shows the queue as a list under a toolbar that starts it, stops it or removes rows. Button
 * presses go to the queue, and the queue's signals come back to refresh the buttons and to show or
 * hide the window. The window's place is read at the first ShowWindow and written on destruction.
 */
#include "browsemanagerwnd.h"

#include "browsequeue.h"
#include "stringtable.h"
#include "windowrect.h"

#include <QAction>
#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QListView>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
const QString WindowSection = u"BrowseManager"_s;

// The tooltip half of a "prompt\ntooltip" command text.
QString ToolTipOf(int id)
{
    const QString text = LoadString(id);
    const qsizetype lineBreak = text.indexOf(u'\n');
    return lineBreak < 0 ? text : text.mid(lineBreak + 1);
}

QAction *AddButton(QToolBar *bar, QStyle::StandardPixmap image, int id)
{
    QAction *action = bar->addAction(bar->style()->standardIcon(image), ToolTipOf(id));
    // The status tip is the part before the line break; a text without one serves whole as both
    // tips.
    action->setStatusTip(LoadString(id).section(u'\n', 0, 0));
    return action;
}
} // namespace

// The queue is only borrowed, neither parented nor deleted here, so it has to stay valid while the
// window is in use.
CBrowseManagerWnd::CBrowseManagerWnd(CBrowseQueue *queue, QWidget *owner)
    : QWidget(owner, Qt::Tool)
    , m_queue(queue)
{
    setWindowTitle(LoadString(37036));
    setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QToolBar(this);
    bar->setIconSize(QSize(16, 16));
    m_start = AddButton(bar, QStyle::SP_MediaPlay, 34461);
    m_stop = AddButton(bar, QStyle::SP_MediaStop, 34462);
    bar->addSeparator();
    m_delete = AddButton(bar, QStyle::SP_TrashIcon, 34463);
    layout->addWidget(bar);

    m_list = new QListView(this);
    m_list->setModel(queue);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setUniformItemSizes(true);
    layout->addWidget(m_list);
    resize(360, 240);

    connect(m_start, &QAction::triggered, queue, &CBrowseQueue::Start);
    connect(m_stop, &QAction::triggered, queue, &CBrowseQueue::Stop);
    connect(m_delete, &QAction::triggered, this, &CBrowseManagerWnd::DeleteSelected);
    connect(queue, &CBrowseQueue::runningChanged, this, &CBrowseManagerWnd::UpdateActions);
    connect(queue, &QAbstractItemModel::rowsInserted, this, &CBrowseManagerWnd::UpdateActions);
    connect(queue, &QAbstractItemModel::rowsRemoved, this, &CBrowseManagerWnd::UpdateActions);
    // setModel creates the selection model, so this connection must follow it; setting another
    // model later would leave it on the old one.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CBrowseManagerWnd::UpdateActions);
    connect(queue, &CBrowseQueue::showRequested, this, &CBrowseManagerWnd::ShowWindow);
    connect(queue, &CBrowseQueue::hideRequested, this, &QWidget::hide);
    UpdateActions();
}

CBrowseManagerWnd::~CBrowseManagerWnd()
{
    // A window never shown through ShowWindow still has its default size, and saving that would
    // overwrite the stored place.
    if (m_placed)
        SaveWindowRect(this, WindowSection);
}

void CBrowseManagerWnd::ShowWindow()
{
    // Later calls skip the loading, so the window reappears where the user last left it.
    if (!m_placed) {
        LoadWindowRect(this, WindowSection);
        m_placed = true;
    }
    show();
    raise();
}

void CBrowseManagerWnd::closeEvent(QCloseEvent *event)
{
    // Refusing the close and hiding instead leaves a run in progress untouched.
    event->ignore();
    hide();
}

void CBrowseManagerWnd::UpdateActions()
{
    const bool hasRows = m_queue->rowCount() > 0;
    // Both buttons need waiting rows, so neither is enabled once the last row has been opened,
    // even if the run has not ended yet.
    m_start->setEnabled(hasRows && !m_queue->IsRunning());
    m_stop->setEnabled(hasRows && m_queue->IsRunning());
    m_delete->setEnabled(m_list->selectionModel()->hasSelection());
}

void CBrowseManagerWnd::DeleteSelected()
{
    // Row numbers are gathered before anything is removed, since removals change the selection.
    // Their order does not matter, as the queue sorts them.
    QList<int> rows;
    for (const QModelIndex &index : m_list->selectionModel()->selectedRows())
        rows.append(index.row());
    m_queue->RemoveAddresses(rows);
}
