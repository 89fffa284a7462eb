/*
 * Builds the link extraction window and connects its controls to the list model, the filter
 * history and the host. Links come from the host's active page or from a list file, and both ways
 * end in ShowPage, which refills the model. The toolbar commands act on the checked or the
 * selected rows, and the model's signals lead back to UpdateActions, which enables or disables
 * them. Open loads the window's place and the filter history, and closing saves both.
 */
#include "linkextractwnd.h"

#include "choosefile.h"
#include "linkfilter.h"
#include "linklistfile.h"
#include "linklistmodel.h"
#include "profile.h"
#include "stringtable.h"
#include "windowrect.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
const QString WindowSection = u"ExtractTool"_s;
const QString FilePurpose = u"ExtractTool"_s;

QString HistoryFile()
{
    return ProfilePaths::profileFolder() + u"ExtractFilter.ini"_s;
}

// Addresses already opened are drawn in grey.
class OpenedRowDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base class fills in the option, palette included, so the grey has to be set
        // afterwards. Both text colours are changed to keep an opened row grey while it is
        // selected.
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(CLinkListModel::OpenedRole).toBool()) {
            option->palette.setColor(QPalette::Text, QColor(0xC0, 0xC0, 0xC0));
            option->palette.setColor(QPalette::HighlightedText, QColor(0xC0, 0xC0, 0xC0));
        }
    }
};

struct ToolButton {
    int command;
    QStyle::StandardPixmap image;
};
// Command 0 makes a separator. Any other number serves both as the id of the button's text and as
// the key by which action() finds the button later.
constexpr ToolButton ToolButtons[] = {
    {34401, QStyle::SP_BrowserReload},
    {34402, QStyle::SP_MediaPlay},
    {0, {}},
    {34403, QStyle::SP_DialogApplyButton},
    {34404, QStyle::SP_TrashIcon},
    {34405, QStyle::SP_FileDialogContentsView},
    {0, {}},
    {34406, QStyle::SP_DialogOpenButton},
    {34407, QStyle::SP_DialogSaveButton},
};
} // namespace

CLinkExtractWnd::CLinkExtractWnd(LinkExtractHost &host, QWidget *owner)
    : QWidget(owner, Qt::Window)
    , m_host(host)
    , m_model(new CLinkListModel(this))
{
    // Closing the window destroys it, so a callback that may arrive later must not hold a bare
    // pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *bar = new QToolBar(this);
    bar->setIconSize(QSize(16, 16));
    for (const ToolButton &button : ToolButtons) {
        if (button.command == 0) {
            bar->addSeparator();
            continue;
        }
        // The text has two parts parted by a line break: for "Opens a list\nOpen" the second part,
        // "Open", becomes the button's text and the first its status tip.
        const QString text = LoadString(button.command);
        QAction *action = bar->addAction(style()->standardIcon(button.image), text.section(u'\n', 1, 1));
        action->setStatusTip(text.section(u'\n', 0, 0));
        m_actions.append({button.command, action});
    }
    layout->addWidget(bar);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);

    auto *body = new QGridLayout;
    body->setContentsMargins(4, 4, 4, 4);
    auto *sourceLabel = new QLabel(u"抽出元URL(&U):"_s, this);
    m_source = new QLineEdit(this);
    m_source->setReadOnly(true);
    sourceLabel->setBuddy(m_source);
    body->addWidget(sourceLabel, 0, 0);
    body->addWidget(m_source, 0, 1, 1, 2);

    m_list = new QListView(this);
    m_list->setModel(m_model);
    m_list->setItemDelegate(new OpenedRowDelegate(m_list));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setUniformItemSizes(true);
    // Lets eventFilter see the list's key presses before the list does.
    m_list->installEventFilter(this);
    body->addWidget(m_list, 1, 0, 1, 3);

    auto *filterLabel = new QLabel(u"フィルター(&F):"_s, this);
    m_filter = new QComboBox(this);
    m_filter->setEditable(true);
    // Keeps the box from adding typed text by itself on Enter; its items come from the history
    // alone, which sets their order and limit.
    m_filter->setInsertPolicy(QComboBox::NoInsert);
    m_filter->lineEdit()->setMaxLength(CExtractFilterHistory::MaxTypedLength);
    m_filter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    filterLabel->setBuddy(m_filter);
    auto *apply = new QPushButton(u"適用(&A)"_s, this);
    body->addWidget(filterLabel, 2, 0);
    body->addWidget(m_filter, 2, 1);
    body->addWidget(apply, 2, 2);
    body->setColumnStretch(1, 1);
    layout->addLayout(body, 1);
    resize(520, 420);

    // The result of action() is used unchecked here and in UpdateActions, so each number named
    // there needs an entry in ToolButtons.
    connect(action(34401), &QAction::triggered, this, &CLinkExtractWnd::Extract);
    connect(action(34402), &QAction::triggered, this, &CLinkExtractWnd::OpenCheckedWithBrowseManager);
    connect(action(34403), &QAction::triggered, this, &CLinkExtractWnd::ToggleSelectedChecks);
    connect(action(34404), &QAction::triggered, this, &CLinkExtractWnd::DeleteSelected);
    connect(action(34405), &QAction::triggered, this, &CLinkExtractWnd::CopySelected);
    connect(action(34406), &QAction::triggered, this, &CLinkExtractWnd::LoadList);
    connect(action(34407), &QAction::triggered, this, &CLinkExtractWnd::SaveList);
    connect(apply, &QPushButton::clicked, this, &CLinkExtractWnd::ApplyFilter);
    connect(m_filter->lineEdit(), &QLineEdit::returnPressed, this, &CLinkExtractWnd::ApplyFilter);
    connect(m_list, &QListView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            m_host.OpenInNewWindow(m_model->OpenRow(index.row()));
    });
    // These signals cover what the buttons depend on in the list: rows, checks and selection. The
    // reset needs its own connection because it clears the selection without a selectionChanged
    // signal.
    connect(m_model, &QAbstractItemModel::modelReset, this, &CLinkExtractWnd::UpdateActions);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &CLinkExtractWnd::UpdateActions);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &CLinkExtractWnd::UpdateActions);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CLinkExtractWnd::UpdateActions);
    SetSource(QString(), QString());
    UpdateActions();
}

CLinkExtractWnd::~CLinkExtractWnd() = default;

// Gives null for a command that has no button.
QAction *CLinkExtractWnd::action(int command) const
{
    for (const auto &[id, action] : m_actions) {
        if (id == command)
            return action;
    }
    return nullptr;
}

void CLinkExtractWnd::Open()
{
    // The history is read before the box is filled from it, and the window is on screen before an
    // extraction starts, so the user sees it while waiting.
    LoadWindowRect(this, WindowSection);
    m_history.Load(HistoryFile());
    FillHistoryBox();
    show();
    raise();
    activateWindow();
    if (m_host.ExtractsAtOpening())
        Extract();
}

void CLinkExtractWnd::closeEvent(QCloseEvent *event)
{
    // Saves once per window, even if another close event arrives before the object is gone.
    if (!m_saved) {
        SaveWindowRect(this, WindowSection);
        m_history.Save(HistoryFile());
        m_saved = true;
    }
    event->accept();
}

bool CLinkExtractWnd::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        DeleteSelected();
        // Reports the key as handled, so the list does not process it as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CLinkExtractWnd::Extract()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The page may be delivered after the window has been closed and deleted. The guarded pointer
    // turns null then, and the result is dropped.
    QPointer<CLinkExtractWnd> self(this);
    const bool started = m_host.CollectActivePageLinks([self](const ExtractedPage &page) {
        // Override cursors are stacked, so each one set needs exactly one restore: here when the
        // page arrives, or below when nothing was started. It comes before the window test because
        // the cursor belongs to the whole application and must be reset even without the window.
        // The count is right only if the host calls back once after returning true and not at all
        // after returning false.
        QGuiApplication::restoreOverrideCursor();
        if (self)
            self->ShowPage(page);
    });
    if (!started)
        QGuiApplication::restoreOverrideCursor();
}

void CLinkExtractWnd::ShowPage(const ExtractedPage &page)
{
    // The exclusion setting is split like a typed filter, but its parts are used as plain
    // patterns, so "@@" has no special meaning there. The text in the filter box is not applied to
    // the new links; that takes another ApplyFilter.
    m_model->Replace(page.links, page.title, page.address, LinkFilter::Terms(m_host.ExclusionFilter()));
    SetSource(page.title, page.address);
}

void CLinkExtractWnd::SetSource(const QString &title, const QString &address)
{
    setWindowTitle(LoadString(37026).arg(title));
    m_source->setText(address);
    // Shows the start of a long address instead of its end.
    m_source->setCursorPosition(0);
}

void CLinkExtractWnd::OpenCheckedWithBrowseManager()
{
    // Taking the addresses already marks their rows as opened and unchecks them, so a second call
    // finds nothing until rows are checked again.
    const QStringList addresses = m_model->TakeCheckedForOpening();
    if (!addresses.isEmpty())
        m_host.SendToBrowseManager(addresses, m_model->SourceAddress());
}

QList<int> CLinkExtractWnd::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : m_list->selectionModel()->selectedRows())
        rows.append(index.row());
    // The selection model lists rows in no promised order; sorting makes copied text follow the
    // list from top to bottom.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CLinkExtractWnd::ToggleSelectedChecks()
{
    const QList<int> rows = SelectedRows();
    if (!rows.isEmpty())
        m_model->ToggleChecks(rows);
}

void CLinkExtractWnd::DeleteSelected()
{
    // The row numbers are a copy, so it does no harm that the selection changes while rows are
    // removed.
    m_model->DeleteRows(SelectedRows());
}

void CLinkExtractWnd::CopySelected()
{
    QString text;
    // Each address ends with CR LF, the last one too, so an empty text means that nothing was
    // selected.
    for (int row : SelectedRows())
        text += m_model->AddressAt(row) + u"\r\n"_s;
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void CLinkExtractWnd::ApplyFilter()
{
    // The text is copied first because refilling the box clears it. An empty text skips the
    // history but still reaches the model, where it brings back the rows hidden by an earlier
    // filter.
    const QString text = m_filter->currentText();
    if (!text.isEmpty()) {
        m_history.Add(text);
        FillHistoryBox();
        m_filter->setEditText(text);
    }
    m_model->ApplyFilter(text);
}

void CLinkExtractWnd::FillHistoryBox()
{
    const QString typed = m_filter->currentText();
    m_filter->clear();
    m_filter->addItems(m_history.Entries());
    // Clearing the box also emptied its edit field. What was typed is put back, or else the newest
    // entry is offered, which is how the last filter appears when the window opens.
    m_filter->setEditText(typed.isEmpty() && !m_history.Entries().isEmpty() ? m_history.Entries().constFirst() : typed);
}

namespace {
QString ListFileFilter()
{
    // The stored text is "description|pattern||"; the dialog takes the description.
    return LoadString(37032).section(u'|', 0, 0);
}
} // namespace

void CLinkExtractWnd::LoadList()
{
    const std::optional<QString> path = ChooseFile(this, true, u"bwe"_s, ListFileFilter(), FilePurpose, QString());
    if (path)
        LoadListFile(*path);
}

void CLinkExtractWnd::LoadListFile(const QString &path)
{
    LinkList list;
    if (!LinkListFile::Read(path, list))
        return; // a file that cannot be read is ignored
    // Going through ShowPage treats a list file like an extracted page: exclusion patterns apply,
    // duplicates go and the addresses are sorted.
    ShowPage({list.title, list.sourceAddress, list.addresses});
}

void CLinkExtractWnd::SaveList()
{
    const std::optional<QString> path =
        ChooseFile(this, false, u"bwe"_s, ListFileFilter(), FilePurpose, m_model->Title());
    if (path)
        SaveListFile(*path);
}

bool CLinkExtractWnd::SaveListFile(const QString &path) const
{
    // Saves what the list shows, so addresses hidden by the filter are left out. Check marks and
    // opened marks are not written.
    return LinkListFile::Write(path, {m_model->Title(), m_model->SourceAddress(), m_model->ShownAddresses()});
}

// Command 34406 is not touched here, so loading a list stays available even when the list is empty
// and no page is active.
void CLinkExtractWnd::UpdateActions()
{
    const bool selected = m_list->selectionModel()->hasSelection();
    action(34401)->setEnabled(m_host.HasActivePage());
    action(34402)->setEnabled(m_model->HasCheckedRows());
    action(34403)->setEnabled(selected);
    action(34404)->setEnabled(selected);
    action(34405)->setEnabled(selected);
    action(34407)->setEnabled(m_model->rowCount() > 0);
}
