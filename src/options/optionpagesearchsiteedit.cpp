/*
 * Edits a working copy of the search sites in a table model, one row at a time. prepare() fills
 * the model from the sites, the fields and buttons change its rows, and applyChanges() writes the
 * list back. Data flows both ways between the selected row and the fields: ShowSelected() fills
 * the fields, and their change signals write into the model. m_showing keeps the first direction
 * from setting off the second. Adding, removing and moving rows go through the model too, after
 * which the selection or the fields are brought up to date.
 */
#include "optionpagesearchsiteedit.h"

#include "comsearchsite.h"
#include "messagebox.h"
#include "optioncontext.h"
#include "optionrowlist.h"
#include "searchsitetablemodel.h"
#include "stringtable.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// String table ids of the row limit message; the text is given the maximum through arg(), so it
// needs a place marker for it.
constexpr int LimitTextId = 39250;
constexpr int LimitCaptionId = 39251;

// Column widths of the list; the URL takes the rest.
constexpr int NameWidth = 120;
constexpr int EncodingWidth = 115;
constexpr int KeyWidth = 50;
constexpr int KeyPadding = 8; // the cell's margins

} // namespace

COptionPageSearchSiteEdit::COptionPageSearchSiteEdit(const QString &title, const COptionContext &context,
                                                     QWidget *parent)
    : COptionPage(title, parent)
    , m_sites(context.searchSites)
    , m_model(new CSearchSiteTableModel(this))
{
    m_view = OptionRowList::CreateView(m_model, this);
    m_view->setObjectName(u"SiteList"_s);
    QHeaderView *header = m_view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(CSearchSiteTableModel::UrlColumn, QHeaderView::Stretch);
    header->resizeSection(CSearchSiteTableModel::NameColumn, NameWidth);
    header->resizeSection(CSearchSiteTableModel::EncodingColumn, EncodingWidth);
    // At least wide enough for the widest key in the list's font.
    const int keyText = m_view->fontMetrics().horizontalAdvance(CSearchSiteTableModel::KeyText(u'W'));
    // KeyWidth is the lower bound: a text 30 pixels wide needs 30 + 2 * 8 = 46 and gets 50, one of
    // 40 pixels gets 56.
    header->resizeSection(CSearchSiteTableModel::KeyColumn, std::max(KeyWidth, keyText + 2 * KeyPadding));

    m_name = new QLineEdit(this);
    m_name->setObjectName(u"SiteName"_s);
    m_name->setMaxLength(CSearchSiteEditList::MaxNameLength);
    m_url = new QLineEdit(this);
    m_url->setObjectName(u"SiteUrl"_s);
    m_url->setMaxLength(CSearchSiteEditList::MaxTemplateLength);
    m_encoding = new QComboBox(this);
    m_encoding->setObjectName(u"SiteEncoding"_s);
    OptionRowList::FillEncodingCombo(m_encoding);
    m_key = new QComboBox(this);
    m_key->setObjectName(u"SiteKey"_s);
    // The null QChar comes first and A to Z follow at indexes 1 to 26. The letter travels as item
    // data, so ShowSelected() and the change handler don't depend on this order.
    m_key->addItem(CSearchSiteTableModel::KeyText(QChar()), QChar());
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter)
        m_key->addItem(CSearchSiteTableModel::KeyText(QChar(letter)), QChar(letter));

    auto *fields = new QFormLayout;
    OptionRowList::AddField(fields, u"名前(&N):"_s, m_name);
    OptionRowList::AddField(fields, u"URL(&R):"_s, m_url);
    OptionRowList::AddField(fields, u"エンコード(&C):"_s, m_encoding);
    OptionRowList::AddField(fields, u"ショートカットキー(&K):"_s, m_key);

    m_up = new QPushButton(u"上へ(&U)"_s, this);
    m_down = new QPushButton(u"下へ(&D)"_s, this);
    m_add = new QPushButton(u"新規追加(&W)"_s, this);
    m_separator = new QPushButton(u"セパレーター(&S)"_s, this);
    m_remove = new QPushButton(u"削除(&E)"_s, this);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {m_add, m_separator, m_remove, m_up, m_down})
        buttons->addWidget(button);
    buttons->addStretch();

    auto *below = new QHBoxLayout;
    below->addLayout(fields, 1);
    below->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_view, 1);
    layout->addLayout(below);

    // The view must already have its model here: setting another model later would give it a new
    // selection model, and this connection would stay with the old one.
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &COptionPageSearchSiteEdit::ShowSelected);
    // textChanged is also emitted when ShowSelected() sets the text, hence the check of m_showing
    // in this handler and the ones below. Without it, filling the first field would already write
    // to the row being shown.
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!m_showing)
            m_model->setName(SelectedRow(), text);
    });
    connect(m_url, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!m_showing)
            m_model->setTemplate(SelectedRow(), text);
    });
    connect(m_encoding, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_showing)
            m_model->setEncoding(SelectedRow(), index);
    });
    // Index -1 means that no entry is chosen. Its empty data would convert to a null QChar, which
    // is the value of the first entry, so it must not reach the model.
    connect(m_key, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_showing && index >= 0)
            m_model->setLetter(SelectedRow(), m_key->itemData(index).value<QChar>());
    });
    connect(m_up, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { MoveSelected(1); });
    connect(m_add, &QPushButton::clicked, this, [this] { Insert(false); });
    connect(m_separator, &QPushButton::clicked, this, [this] { Insert(true); });
    connect(m_remove, &QPushButton::clicked, this, &COptionPageSearchSiteEdit::RemoveSelected);
    // Every change of a row reaches the model: its signals set the mark.
    watch(m_view);

    // The model has not been filled yet; this puts fields and buttons into the state for no
    // selection, since no signal has done so.
    ShowSelected();
    setEnabled(m_sites != nullptr);
}

// Takes a fresh copy of the sites, dropping edits still in the model. Without sites the model
// stays as it is and the page, disabled by the constructor, still reports true.
bool COptionPageSearchSiteEdit::prepare()
{
    if (m_sites)
        m_model->reset(CSearchSiteEditList::FromSites(*m_sites));
    Select(0);
    // Called directly because Select() brings a selectionChanged signal only if the selection
    // really changes, which an empty list, for one, doesn't offer.
    ShowSelected();
    return true;
}

// Without sites the && stops before the null pointer is used and the result is false; otherwise
// the result is that of ApplyTo().
bool COptionPageSearchSiteEdit::applyChanges()
{
    return m_sites && m_model->list().ApplyTo(*m_sites);
}

int COptionPageSearchSiteEdit::SelectedRow() const
{
    return OptionRowList::SelectedRow(m_view);
}

void COptionPageSearchSiteEdit::Select(int row)
{
    OptionRowList::SelectRow(m_view, row);
}

// Brings the fields and buttons in line with the selected row. There are three cases: no row
// clears everything, a separator shows only its name, and a site fills all four fields. Only a
// site can be edited.
void COptionPageSearchSiteEdit::ShowSelected()
{
    const int row = SelectedRow();
    const CSearchSiteEditList &list = m_model->list();
    // The order matters: Row() may only be asked once the row is known not to be negative.
    const bool isSite = row >= 0 && !list.Row(row).site.IsSeparator();
    // Has to be set before the first field changes and cleared after the last one, as the change
    // signals arrive during the setter calls.
    m_showing = true;
    if (row < 0) {
        m_name->clear();
    } else {
        m_name->setText(list.Row(row).site.name);
    }
    if (isSite) {
        const SearchSiteLine &site = list.Row(row).site;
        m_url->setText(site.urlTemplate);
        m_encoding->setCurrentIndex(site.encoding);
        // findData() gives -1 for a letter without an entry. The box is then blank, and the letter
        // in the row is left alone because m_showing is set.
        m_key->setCurrentIndex(m_key->findData(site.letter));
    } else {
        m_url->clear();
        m_encoding->setCurrentIndex(-1);
        m_key->setCurrentIndex(-1);
    }
    m_showing = false;
    for (QWidget *field : {static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_url),
                           static_cast<QWidget *>(m_encoding), static_cast<QWidget *>(m_key)})
        field->setEnabled(isSite);
    // The row can be -1 here, so CanMove() is also asked about no row at all.
    m_up->setEnabled(list.CanMove(row, -1));
    m_down->setEnabled(list.CanMove(row, 1));
    m_remove->setEnabled(row >= 0);
}

// Adds a site or a separator relative to the selected row, which may be -1. A negative result
// means that no row was added and leads to the limit message; otherwise the new row is selected,
// ready for editing.
void COptionPageSearchSiteEdit::Insert(bool separator)
{
    const int selected = SelectedRow();
    const int row = separator ? m_model->insertSeparator(selected) : m_model->insertSite(selected);
    if (row < 0) {
        ShowLimitMessage();
        return;
    }
    Select(row);
}

void COptionPageSearchSiteEdit::RemoveSelected()
{
    // The helper finds the row and the callback removes it from the model. The fields are
    // refreshed after a success, since the same row number may now stand for another entry.
    if (OptionRowList::RemoveSelected(m_view, [this](int row) { return m_model->removeSite(row); }))
        ShowSelected();
}

void COptionPageSearchSiteEdit::MoveSelected(int delta)
{
    // A move changes which directions remain open: a row going from 1 to 0 has nothing above it
    // any more. The buttons are therefore worked out again, even if the selection sent no signal.
    if (OptionRowList::MoveSelected(m_view, delta, [this](int row, int by) { return m_model->moveSite(row, by); }))
        ShowSelected();
}

void COptionPageSearchSiteEdit::ShowLimitMessage()
{
    const QString text = LoadString(LimitTextId).arg(CSearchSiteEditList::MaxRows);
    QMessageBox *box = CreateMessageBox(this, text, LoadString(LimitCaptionId), MB_OK | MB_ICONERROR);
    box->setObjectName(u"SiteLimitMessage"_s);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so the box outlives this function and deletes itself when closed.
    box->open();
}
