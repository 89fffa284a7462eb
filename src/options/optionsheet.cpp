/*
 * Runs a dialog whose pages are all created before it is shown and share one Apply state. Prepare
 * must succeed before the pages can be used; Open enforces that order. Page changes asked for by
 * click or shortcut go through ShowPage, which validates the page being left, while
 * showPageUnchecked does the switching and also brings up a page that failed to apply. One index,
 * m_current, ties together the title list, the stack and m_pages, so all three must keep the order
 * of OptionPages.
 */
#include "optionsheet.h"

#include "comsystem.h"
#include "optionpage.h"
#include "optionpages.h"
#include "stringtable.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QStringListModel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int CaptionText = 37016;
constexpr int OkText = 38920;
constexpr int CancelText = 38921;
constexpr int ApplyText = 39100;

// The index kept in the system settings must cover exactly the pages that exist; adding a page
// without raising LastOptionPage stops the build here.
static_assert(OptionPages::Count - 1 == CComSystem::LastOptionPage);

int startPage(const COptionContext &context, std::optional<int> page)
{
    // A requested page wins over the stored index, and without a system the first page is used.
    // Clamping keeps a bad number usable: with nineteen pages, 40 becomes 18 and -1 becomes 0.
    const int index = page ? *page : (context.system ? context.system->GetOptionIndex() : 0);
    return std::clamp(index, 0, OptionPages::Count - 1);
}

} // namespace

COptionSheet::COptionSheet(const COptionContext &context, std::optional<int> page, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_remember(!page)
    , m_current(startPage(context, page))
    , m_titles(new QStringListModel(this))
    , m_list(new QListView(this))
    , m_stack(new QStackedWidget(this))
    , m_buttons(new QDialogButtonBox(this))
{
    setWindowTitle(LoadString(CaptionText));
    setSizeGripEnabled(false);

    QStringList titles;
    for (int i = 0; i < OptionPages::Count; ++i)
        titles.append(OptionPages::Title(i));
    m_titles->setStringList(titles);

    // The list only shows where the sheet is: a click asks for a page, and
    // nothing else (keys, drags, double clicks) reaches the view.
    m_list->setModel(m_titles);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setContextMenuPolicy(Qt::PreventContextMenu);
    m_list->setUniformItemSizes(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Key events arrive at the list itself but mouse events at its viewport, so both need the
    // filter.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    // The selection looks the same whether or not the dialog is active.
    QPalette palette = m_list->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    m_list->setPalette(palette);
    // Wide enough for the longest title, tall enough for all of them.
    const int frame = 2 * m_list->frameWidth();
    m_list->setFixedWidth(m_list->sizeHintForColumn(0) + frame + 2 * m_list->spacing()
                          + m_list->fontMetrics().averageCharWidth() * 2);
    m_list->setMinimumHeight(m_list->sizeHintForRow(0) * OptionPages::Count + frame);

    m_ok = m_buttons->addButton(LoadString(OkText), QDialogButtonBox::AcceptRole);
    m_cancel = m_buttons->addButton(LoadString(CancelText), QDialogButtonBox::RejectRole);
    m_apply = m_buttons->addButton(LoadString(ApplyText), QDialogButtonBox::ApplyRole);
    m_ok->setDefault(true);
    m_apply->setEnabled(false);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &COptionSheet::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &COptionSheet::reject);
    connect(m_apply, &QPushButton::clicked, this, &COptionSheet::ApplyChanges);

    auto *next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    // The modulo wraps at the ends: with nineteen pages, (18 + 1) % 19 goes from the last page to
    // page 0.
    connect(next, &QShortcut::activated, this, [this] { ShowPage((m_current + 1) % OptionPages::Count); });
    // Shift+Tab arrives as Backtab from most keyboards.
    auto *previous = new QShortcut(this);
    previous->setKeys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)});
    // Count is added before subtracting so that the left operand never goes negative: from page 0,
    // (0 + 19 - 1) % 19 = 18.
    connect(previous, &QShortcut::activated, this,
            [this] { ShowPage((m_current + OptionPages::Count - 1) % OptionPages::Count); });

    auto *body = new QHBoxLayout;
    body->addWidget(m_list);
    body->addWidget(m_stack, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(m_buttons);
}

bool COptionSheet::Prepare()
{
    // A second call keeps the existing pages rather than stacking another set.
    if (!m_pages.isEmpty())
        return true;
    // Pages gather in a local list until all have prepared. They have no parent in the stack yet,
    // so on failure the earlier ones are deleted here, the failing one goes with its unique_ptr,
    // and m_pages stays empty.
    QList<COptionPage *> pages;
    for (int i = 0; i < OptionPages::Count; ++i) {
        std::unique_ptr<COptionPage> made = OptionPages::Create(i, m_context);
        if (!made || !made->prepare()) {
            qDeleteAll(pages);
            return false;
        }
        pages.append(made.release());
    }
    m_pages = pages;
    for (COptionPage *page : std::as_const(m_pages)) {
        // addWidget makes the stack the owner of the page and, called in order, gives it the same
        // index as in m_pages.
        m_stack->addWidget(page);
        connect(page, &COptionPage::changed, this, &COptionSheet::updateApplyButton);
    }
    showPageUnchecked(m_current);
    updateApplyButton();
    return true;
}

COptionSheet *COptionSheet::Open(QWidget *parent, std::optional<int> page, const COptionContext &context)
{
    auto *sheet = new COptionSheet(context, page, parent);
    if (!sheet->Prepare()) {
        delete sheet;
        return nullptr;
    }
    // Set only after Prepare succeeded; the failure path above deletes the sheet directly, as it
    // was never shown or closed.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::ApplicationModal);
    sheet->show();
    return sheet;
}

COptionPage *COptionSheet::page(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages.at(index) : nullptr;
}

bool COptionSheet::ShowPage(int index)
{
    if (index < 0 || index >= m_pages.size())
        return false;
    // Asking for the page already shown succeeds without validating it.
    if (index == m_current)
        return true;
    if (COptionPage *shown = page(m_current); shown && !shown->validate()) {
        // Puts the list's selection back on the page that stays, since its fields were refused.
        selectShownEntry();
        return false;
    }
    showPageUnchecked(index);
    return true;
}

void COptionSheet::showPageUnchecked(int index)
{
    m_current = index;
    m_stack->setCurrentIndex(index);
    selectShownEntry();
    // The keyboard goes on in the page now shown (the page list takes no
    // focus); before the dialog shows, this is where its focus starts.
    QWidget *page = m_stack->currentWidget();
    // Walks the focus chain from the page to its first descendant that accepts Tab, and stops as
    // soon as the chain leaves the page. If none qualifies, the focus stays where it was.
    for (QWidget *next = page->nextInFocusChain(); next && next != page; next = next->nextInFocusChain()) {
        if (!page->isAncestorOf(next))
            break;
        // isVisibleTo(page) is asked instead of isVisible(), which would be false for every field
        // while the dialog itself is still hidden.
        if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisibleTo(page)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void COptionSheet::selectShownEntry()
{
    const QModelIndex entry = m_titles->index(m_current);
    m_list->selectionModel()->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect);
    m_list->scrollTo(entry);
}

bool COptionSheet::ApplyChanges()
{
    // Only the shown page is validated here, because ShowPage already checks a page before leaving
    // it.
    if (COptionPage *shown = page(m_current); shown && !shown->validate())
        return false;
    for (int i = 0; i < m_pages.size(); ++i) {
        COptionPage *each = m_pages.at(i);
        // Stops at the first page that fails; pages earlier in the order have been applied by then
        // and are not rolled back.
        if (each->isChanged() && !each->apply()) {
            showPageUnchecked(i);
            updateApplyButton();
            return false;
        }
    }
    updateApplyButton();
    return true;
}

void COptionSheet::accept()
{
    // On failure the dialog stays open on the page ApplyChanges left showing, and the page index
    // is not stored.
    if (!ApplyChanges())
        return;
    if (m_remember && m_context.system)
        m_context.system->SetOptionIndex(m_current);
    QDialog::accept();
}

void COptionSheet::updateApplyButton()
{
    // Recomputed from all pages instead of being tracked, so it is also right when a page loses
    // its changed mark; with no pages the button is disabled.
    m_apply->setEnabled(std::any_of(m_pages.cbegin(), m_pages.cend(), [](const COptionPage *page) {
        return page->isChanged();
    }));
}

bool COptionSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_list && watched != m_list->viewport())
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *press = static_cast<QMouseEvent *>(event);
        // Presses on the frame or with another button are swallowed without effect. The position
        // is relative to the viewport, as indexAt expects.
        if (watched == m_list->viewport() && press->button() == Qt::LeftButton) {
            const QModelIndex entry = m_list->indexAt(press->position().toPoint());
            if (entry.isValid())
                ShowPage(entry.row());
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Returning true ends delivery, so the view cannot move its selection away from m_current
        // by itself.
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}
