/*
 * Lets the user arrange a toolbar layout in a model of its own, loaded from the store when the
 * page is built. The buttons act on the selected row through the model, then select the row it
 * names, and UpdateButtons() works out what is possible next. Nothing reaches the store or the
 * state bits until applyChanges() runs, and a reset too changes only the model.
 */
#include "optionpagetoolbar.h"

#include "comsystem.h"
#include "messagebox.h"
#include "optioncontext.h"
#include "optionrowlist.h"
#include "standardtoolbar.h"
#include "stringtable.h"
#include "toolbarlayoutmodel.h"
#include "toolbarlayoutstore.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// String table id of the reset question, whose text takes the page title as its argument.
constexpr int ResetQuestionText = 39300;
}

COptionPageToolBar::COptionPageToolBar(const QString &title, const COptionContext &context, QWidget *parent)
    : COptionPage(title, parent)
    , m_system(context.system)
    , m_store(context.toolbarLayout)
    , m_model(new CToolbarLayoutModel(this))
    , m_view(new QTreeView(this))
    , m_up(new QPushButton(u"↑上へ(&U)"_s, this))
    , m_down(new QPushButton(u"↓下へ(&D)"_s, this))
    , m_insertSeparator(new QPushButton(u"セパレーター追加(&I)"_s, this))
    , m_deleteSeparator(new QPushButton(u"セパレーター削除(&E)"_s, this))
    , m_reset(new QPushButton(u"リセット(&R)"_s, this))
    , m_showLabels(new QCheckBox(u"ボタン名を表示する(&T)"_s, this))
    , m_smallIcons(new QCheckBox(u"小さなアイコン(&S)"_s, this))
{
    if (m_store)
        m_model->SetLayout(m_store->layout());
    // Has to come before the connections to selectionModel() further down, because setting a model
    // gives the view a new selection model.
    m_view->setModel(m_model);
    m_view->setRootIsDecorated(false);
    m_view->setItemsExpandable(false);
    m_view->setUniformRowHeights(true);
    m_view->setAllColumnsShowFocus(true);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->header()->setStretchLastSection(true);
    m_view->setEnabled(m_store != nullptr);

    auto *listLabel = new QLabel(u"ボタン(&B):"_s, this);
    listLabel->setBuddy(m_view);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_up);
    buttons->addWidget(m_down);
    buttons->addSpacing(8);
    buttons->addWidget(m_insertSeparator);
    buttons->addWidget(m_deleteSeparator);
    buttons->addStretch();
    buttons->addWidget(m_reset);

    auto *list = new QHBoxLayout;
    list->addWidget(m_view, 1);
    list->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(listLabel);
    layout->addLayout(list, 1);
    layout->addWidget(m_showLabels);
    layout->addWidget(m_smallIcons);

    if (m_system) {
        // The stored bit means no labels while the box means labels, so it is negated here and
        // again in applyChanges().
        m_showLabels->setChecked(!m_system->IsState(MainState::ToolbarNoLabels));
        m_smallIcons->setChecked(m_system->IsState(MainState::ToolbarSmallIcons));
    }
    m_showLabels->setEnabled(m_system != nullptr);
    m_smallIcons->setEnabled(m_system != nullptr);

    // The move returns the row to select next; Select() ignores a negative one.
    connect(m_up, &QPushButton::clicked, this, [this] { Select(m_model->MoveUp(CurrentRow())); });
    connect(m_down, &QPushButton::clicked, this, [this] { Select(m_model->MoveDown(CurrentRow())); });
    connect(m_insertSeparator, &QPushButton::clicked, this,
            [this] { Select(m_model->InsertSeparatorAfter(CurrentRow())); });
    connect(m_deleteSeparator, &QPushButton::clicked, this, [this] {
        // The row is read before the deletion. Afterwards the same number is the entry that
        // followed, or the last one: deleting row 4 of 5 leaves rows 0 to 3, and min(4, 3) selects
        // row 3.
        const int row = CurrentRow();
        if (m_model->DeleteSeparator(row))
            Select(std::min(row, m_model->rowCount() - 1));
    });
    connect(m_reset, &QPushButton::clicked, this, &COptionPageToolBar::AskReset);
    // A click makes the row current before it selects it: both count.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, &COptionPageToolBar::UpdateButtons);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this, &COptionPageToolBar::UpdateButtons);
    // What can be moved or deleted depends on the rows as well as on the selection, so the buttons
    // are also tied to the model.
    OptionRowList::FollowRows(m_model, this, [this] { UpdateButtons(); });

    watch(m_view);
    watch(m_showLabels);
    watch(m_smallIcons);
    UpdateButtons();
}

int COptionPageToolBar::CurrentRow() const
{
    return OptionRowList::SelectedRow(m_view);
}

// Selects a row and refreshes the buttons. A negative row keeps the present selection, so callers
// can pass a model's result on unchecked.
void COptionPageToolBar::Select(int row)
{
    if (row < 0)
        return;
    OptionRowList::SelectRow(m_view, row);
    // Needed even with the signals connected: selecting a row that is already selected sends none,
    // though its neighbours may have changed.
    UpdateButtons();
}

void COptionPageToolBar::UpdateButtons()
{
    const int row = CurrentRow();
    const bool editable = m_store != nullptr;
    m_up->setEnabled(editable && m_model->CanMoveUp(row));
    m_down->setEnabled(editable && m_model->CanMoveDown(row));
    // Needs no selected row, unlike the buttons around it: InsertSeparatorAfter() may be given -1.
    m_insertSeparator->setEnabled(editable);
    m_deleteSeparator->setEnabled(editable && m_model->CanDeleteSeparator(row));
    m_reset->setEnabled(editable);
}

// Asks without blocking: open() returns at once and the answer arrives in the finished handler.
void COptionPageToolBar::AskReset()
{
    QMessageBox *box = CreateMessageBox(this, LoadString(ResetQuestionText).arg(title()), title(),
                                        MB_YESNO | MB_ICONQUESTION);
    box->setObjectName(QLatin1StringView(ResetQuestionName));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The box is still alive while it emits finished, as closing only schedules its deletion. With
    // the page as the context object, the handler won't run once the page is gone.
    connect(box, &QMessageBox::finished, this, [this, box] {
        if (MessageBoxResultOf(*box, box->clickedButton()) != IDYES)
            return;
        // Replaces only the page's own layout; the stored one stays until the page is applied. The
        // change mark is set explicitly.
        m_model->SetLayout(DefaultToolbarLayout());
        setChanged();
    });
    box->open();
}

bool COptionPageToolBar::applyChanges()
{
    // Both bits have to be set before the layout is handed over, or the toolbar would be rebuilt
    // with the old ones. Each part is skipped if its object is missing, and the result is true
    // even so.
    if (m_system) {
        m_system->SetState(MainState::ToolbarNoLabels, !m_showLabels->isChecked(), true);
        m_system->SetState(MainState::ToolbarSmallIcons, m_smallIcons->isChecked(), true);
    }
    // The toolbar rebuilds on the record's announcement, with the bits above.
    if (m_store)
        m_store->SetLayout(m_model->layout());
    return true;
}
