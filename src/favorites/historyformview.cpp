/*
 * Switches one widget between the history tree and a search form, and carries a search from the
 * text box to the result list. StartSearch locks the form and hands the normalized text to the
 * search object; hits then come in batches through OnHits, and OnFinished unlocks the form.
 * ShowHistory sets m_dropHits so that late batches cannot refill the list it has emptied, and the
 * next accepted start clears it. The children are placed by hand, so Layout must run after each
 * change of m_mode or of the size.
 */
#include "historyformview.h"

#include "comimagelist.h"
#include "comsystem.h"
#include "historysearch.h"
#include "historystore.h"
#include "historytext.h"
#include "historytreemodel.h"
#include "historytreeview.h"
#include "optionbits.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace {
// The result list's own role. Its number equals HistoryTreeModel::ImageRole, not that model's
// AddressRole, so the two address roles must not be mixed.
constexpr int AddressRole = Qt::UserRole + 1;
} // namespace

CHistoryFormView::CHistoryFormView(HistoryStore *store, CComSystem *system, QWidget *parent)
    : QWidget(parent), m_store(store), m_system(system)
{
    m_model = new HistoryTreeModel(store, this);
    m_tree = new CHistoryTreeView(m_model, this);
    connect(m_tree, &CHistoryTreeView::pageActivated, this, &CHistoryFormView::pageActivated);
    connect(m_tree, &CHistoryTreeView::refreshRequested, this, &CHistoryFormView::ShowHistory);

    m_label = new QLabel(u"検索する文字列"_s, this);
    m_text = new QLineEdit(this);
    m_titles = new QCheckBox(u"タイトル"_s, this);
    m_addresses = new QCheckBox(u"アドレス"_s, this);
    m_texts = new QCheckBox(u"キャッシュ"_s, this);
    m_searchButton = new QPushButton(u"検索"_s, this);
    m_stopButton = new QPushButton(u"中止"_s, this);
    m_resultModel = new QStandardItemModel(this);
    m_resultModel->setSortRole(Qt::DisplayRole);
    m_results = new QTreeView(this);
    m_results->setModel(m_resultModel);
    m_results->setHeaderHidden(true);
    m_results->setRootIsDecorated(false);
    m_results->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_results->setSortingEnabled(true);
    m_results->sortByColumn(0, Qt::AscendingOrder);
    m_results->setIconSize(QSize(CComImageList::ImageSize, CComImageList::ImageSize));

    // The boxes show the places switched on: the inverse of the bits.
    const quint32 bits = OptionBits();
    m_titles->setChecked(!(bits & HistoryBarState::NoTitles));
    m_addresses->setChecked(!(bits & HistoryBarState::NoAddresses));
    m_texts->setChecked(!(bits & HistoryBarState::NoTexts));
    // The boxes are connected to clicked, which setChecked does not emit: only the user's clicks
    // write the option bits.
    connect(m_titles, &QCheckBox::clicked, this, [this](bool on) { SetOptionBit(HistoryBarState::NoTitles, !on); });
    connect(m_addresses, &QCheckBox::clicked, this, [this](bool on) { SetOptionBit(HistoryBarState::NoAddresses, !on); });
    connect(m_texts, &QCheckBox::clicked, this, [this](bool on) { SetOptionBit(HistoryBarState::NoTexts, !on); });

    m_searchButton->setEnabled(false);
    m_stopButton->setEnabled(false);
    // While a search runs the button stays as it is; OnFinished sets it from the text later.
    connect(m_text, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!IsSearching())
            m_searchButton->setEnabled(!text.isEmpty());
    });
    connect(m_text, &QLineEdit::returnPressed, this, &CHistoryFormView::StartSearch);
    connect(m_searchButton, &QPushButton::clicked, this, &CHistoryFormView::StartSearch);
    connect(m_stopButton, &QPushButton::clicked, this, &CHistoryFormView::StopSearch);
    connect(m_results, &QTreeView::clicked, this, [this](const QModelIndex &index) {
        Q_EMIT pageActivated(index.data(AddressRole).toString());
    });

    // The search gets the store's path, not the store itself; without a store the path is empty.
    m_search = new HistorySearch(store ? store->path() : QString(), this);
    connect(m_search, &HistorySearch::hitsFound, this, &CHistoryFormView::OnHits);
    connect(m_search, &HistorySearch::finished, this, &CHistoryFormView::OnFinished);
    Layout();
}

CHistoryFormView::~CHistoryFormView() = default;

// Without a system the bits live in m_localBits. Otherwise they are asked for one by one at each
// call, so a change made elsewhere in the system counts from the next call.
quint32 CHistoryFormView::OptionBits() const
{
    if (!m_system)
        return m_localBits;
    quint32 bits = 0;
    for (quint32 bit : {HistoryBarState::NoTitles, HistoryBarState::NoAddresses, HistoryBarState::NoTexts}) {
        if (m_system->IsHistoryBarState(bit))
            bits |= bit;
    }
    return bits;
}

void CHistoryFormView::SetOptionBit(quint32 bit, bool on)
{
    if (m_system)
        m_system->SetHistoryBarState(bit, on);
    else
        m_localBits = on ? (m_localBits | bit) : (m_localBits & ~bit);
}

// Turns the excluding bits into including ones: with only NoTexts set the result is Titles |
// Addresses, and with all three set it is 0, which StartSearch refuses.
int CHistoryFormView::SearchPlaces() const
{
    const quint32 bits = OptionBits();
    int places = 0;
    if (!(bits & HistoryBarState::NoTitles))
        places |= HistorySearchPlaces::Titles;
    if (!(bits & HistoryBarState::NoAddresses))
        places |= HistorySearchPlaces::Addresses;
    if (!(bits & HistoryBarState::NoTexts))
        places |= HistorySearchPlaces::Texts;
    return places;
}

bool CHistoryFormView::IsSearching() const
{
    return m_search->isRunning();
}

// The order matters: the search is stopped and its late hits shut out before the list is emptied,
// and m_mode is set before Layout reads it.
void CHistoryFormView::ShowHistory()
{
    StopSearch();
    // Hits of the stopped search still on their way are dropped.
    m_dropHits = true;
    m_resultModel->removeRows(0, m_resultModel->rowCount());
    m_text->clear();
    m_mode = HistoryMode;
    Layout();
    // Override cursors are stacked, so each one set needs its restore; an early return between the
    // two would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_model->Refresh();
    QApplication::restoreOverrideCursor();
}

// Keeps the text and the results as they are. Layout comes first, so that the text box is shown
// before it takes the focus.
void CHistoryFormView::ShowSearch()
{
    m_mode = SearchMode;
    Layout();
    m_text->setFocus(Qt::OtherFocusReason);
}

void CHistoryFormView::SetControlsEnabled(bool idle)
{
    m_text->setEnabled(idle);
    // This tests the raw text, while StartSearch tests the normalized one: text that normalizes to
    // nothing leaves the button enabled, but starting does nothing.
    m_searchButton->setEnabled(idle && !m_text->text().isEmpty());
    m_titles->setEnabled(idle);
    m_addresses->setEnabled(idle);
    m_texts->setEnabled(idle);
    m_stopButton->setEnabled(!idle);
}

void CHistoryFormView::StartSearch()
{
    const QString text = HistoryText::NormalizeSearchText(m_text->text());
    if (text.isEmpty())
        return;
    SetControlsEnabled(false);
    m_resultModel->removeRows(0, m_resultModel->rowCount());
    const int places = SearchPlaces();
    // Start is called only when no search runs and at least one place is switched on. If it is
    // refused, the form is unlocked at once, with the old results already gone.
    if (IsSearching() || places == 0 || !m_search->Start(text, places))
        SetControlsEnabled(true);
    else
        m_dropHits = false;
}

// Only passes the request on. The hits found so far stay listed, and since m_dropHits is not set
// here, batches still on their way are added too.
void CHistoryFormView::StopSearch()
{
    m_search->Stop();
}

void CHistoryFormView::OnHits(const QList<HistoryHit> &hits)
{
    if (m_dropHits)
        return;
    QList<QStandardItem *> items;
    items.reserve(hits.size());
    for (const HistoryHit &hit : hits) {
        auto *item = new QStandardItem(hit.title.isEmpty() ? hit.address : hit.title);
        // The click handler reads the address back from this role, since the shown text may be the
        // title.
        item->setData(hit.address, AddressRole);
        item->setToolTip(hit.title + u'\n' + hit.address);
        // Without the shared image list the rows simply have no icon.
        if (g_pComImageList)
            item->setIcon(g_pComImageList->Icon(HistoryTreeModel::PageImageFor(hit.address)));
        items.append(item);
    }
    // One insertion for the batch: the view lays itself out once, not per row.
    m_resultModel->invisibleRootItem()->appendRows(items);
}

// Unlocks the form before the signal, so that receivers of searchFinished find the controls
// enabled.
void CHistoryFormView::OnFinished()
{
    SetControlsEnabled(true);
    Q_EMIT searchFinished();
}

void CHistoryFormView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first showing refreshes the tree; later ones leave it as it is until ShowHistory
    // runs, from the toolbar or by the tree's refresh request.
    if (!m_shownOnce) {
        m_shownOnce = true;
        m_model->Refresh();
    }
}

void CHistoryFormView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Layout();
}

// A control added to the search form must go into the list below, or it would stay visible over
// the tree, and needs its own geometry further down.
void CHistoryFormView::Layout()
{
    const bool search = m_mode == SearchMode;
    m_tree->setVisible(!search);
    for (QWidget *w : std::initializer_list<QWidget *>{m_label, m_text, m_titles, m_addresses, m_texts,
                                                      m_searchButton, m_stopButton, m_results})
        w->setVisible(search);
    const int w = width();
    const int h = height();
    if (!search) {
        m_tree->setGeometry(0, 0, w, h);
        return;
    }
    m_label->setGeometry(8, 4, 110, 14);
    // Leaves a margin of 8 on both sides: a width of 230 gives 214. Below 16 the difference would
    // be negative, hence the lower limit of 0.
    m_text->setGeometry(8, 20, std::max(0, w - 16), 20);
    // The boxes' widths are minimums: a larger font must not cut their texts.
    m_titles->setGeometry(8, 44, std::max(58, m_titles->sizeHint().width()), 18);
    m_addresses->setGeometry(8, 64, std::max(60, m_addresses->sizeHint().width()), 18);
    m_texts->setGeometry(8, 84, std::max(68, m_texts->sizeHint().width()), 18);
    m_searchButton->setGeometry(8, 108, 75, 23);
    m_stopButton->setGeometry(91, 108, 75, 23);
    // Starts 8 below the buttons (108 + 23 + 8 = 139) and ends 8 above the bottom: a height of 400
    // gives 253, and 139 + 253 = 392.
    m_results->setGeometry(8, 139, std::max(0, w - 16), std::max(0, h - 147));
}
