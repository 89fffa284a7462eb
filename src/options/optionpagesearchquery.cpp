#include "optionpagesearchquery.h"

#include "comsearchquery.h"
#include "optioncontext.h"
#include "optionrowlist.h"
#include "searchquerytablemodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Column widths of the list; the URL takes the rest.
constexpr int QueryNameWidth = 80;
constexpr int EncodingWidth = 115;

} // namespace

COptionPageSearchQuery::COptionPageSearchQuery(const QString &title, const COptionContext &context, QWidget *parent)
    : COptionPage(title, parent)
    , m_queries(context.searchQueries)
    , m_model(new CSearchQueryTableModel(this))
{
    m_enable = new QCheckBox(u"検索クエリー連携を有効にする(&E)"_s, this);
    m_enable->setObjectName(u"QueryEnable"_s);

    m_view = OptionRowList::CreateView(m_model, this);
    m_view->setObjectName(u"QueryList"_s);
    QHeaderView *header = m_view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(CSearchQueryTableModel::UrlColumn, QHeaderView::Stretch);
    header->resizeSection(CSearchQueryTableModel::QueryNameColumn, QueryNameWidth);
    header->resizeSection(CSearchQueryTableModel::EncodingColumn, EncodingWidth);

    m_url = new QLineEdit(this);
    m_url->setObjectName(u"QueryUrl"_s);
    m_url->setMaxLength(CSearchQueryEditList::MaxPrefixLength);
    m_queryName = new QLineEdit(this);
    m_queryName->setObjectName(u"QueryName"_s);
    m_queryName->setMaxLength(CSearchQueryEditList::MaxQueryNameLength);
    m_encoding = new QComboBox(this);
    m_encoding->setObjectName(u"QueryEncoding"_s);
    OptionRowList::FillEncodingCombo(m_encoding);

    auto *fields = new QFormLayout;
    OptionRowList::AddField(fields, u"URL(&U):"_s, m_url);
    OptionRowList::AddField(fields, u"クエリー名(&Q):"_s, m_queryName);
    OptionRowList::AddField(fields, u"エンコード(&C):"_s, m_encoding);

    m_up = new QPushButton(u"上へ(&U)"_s, this);
    m_down = new QPushButton(u"下へ(&D)"_s, this);
    m_add = new QPushButton(u"新規追加(&W)"_s, this);
    m_remove = new QPushButton(u"削除(&E)"_s, this);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {m_add, m_remove, m_up, m_down})
        buttons->addWidget(button);
    buttons->addStretch();

    auto *below = new QHBoxLayout;
    below->addLayout(fields, 1);
    below->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_enable);
    layout->addWidget(m_view, 1);
    layout->addLayout(below);

    connect(m_enable, &QCheckBox::toggled, this, [this](bool on) { m_model->setEnabled(on); });
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &COptionPageSearchQuery::ShowSelected);
    connect(m_url, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!m_showing)
            m_model->setPrefix(SelectedRow(), text);
    });
    connect(m_queryName, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!m_showing)
            m_model->setQueryName(SelectedRow(), text);
    });
    connect(m_encoding, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_showing)
            m_model->setEncoding(SelectedRow(), index);
    });
    connect(m_up, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { MoveSelected(1); });
    connect(m_add, &QPushButton::clicked, this, &COptionPageSearchQuery::InsertEntry);
    connect(m_remove, &QPushButton::clicked, this, &COptionPageSearchQuery::RemoveSelected);
    // The switch marks the page itself; every change of a row reaches the
    // model, whose signals set the mark.
    watch(m_enable);
    watch(m_view);

    ShowSelected();
    setEnabled(m_queries != nullptr);
}

bool COptionPageSearchQuery::prepare()
{
    if (m_queries) {
        const CSearchQueryEditList list = CSearchQueryEditList::FromQueries(*m_queries);
        m_model->reset(list);
        const QSignalBlocker blocker(m_enable);
        m_enable->setChecked(list.IsEnabled());
    }
    Select(0);
    ShowSelected();
    return true;
}

bool COptionPageSearchQuery::applyChanges()
{
    return m_queries && m_model->list().ApplyTo(*m_queries);
}

int COptionPageSearchQuery::SelectedRow() const
{
    return OptionRowList::SelectedRow(m_view);
}

void COptionPageSearchQuery::Select(int row)
{
    OptionRowList::SelectRow(m_view, row);
}

void COptionPageSearchQuery::ShowSelected()
{
    const int row = SelectedRow();
    const CSearchQueryEditList &list = m_model->list();
    m_showing = true;
    if (row >= 0) {
        const SearchQueryEntry &entry = list.Row(row);
        m_url->setText(entry.prefix);
        m_queryName->setText(entry.queryName);
        m_encoding->setCurrentIndex(entry.encoding);
    } else {
        m_url->clear();
        m_queryName->clear();
        m_encoding->setCurrentIndex(-1);
    }
    m_showing = false;
    for (QWidget *field : {static_cast<QWidget *>(m_url), static_cast<QWidget *>(m_queryName),
                           static_cast<QWidget *>(m_encoding)})
        field->setEnabled(row >= 0);
    m_up->setEnabled(list.CanMove(row, -1));
    m_down->setEnabled(list.CanMove(row, 1));
    m_remove->setEnabled(row >= 0);
}

void COptionPageSearchQuery::InsertEntry()
{
    Select(m_model->insertEntry(SelectedRow()));
}

void COptionPageSearchQuery::RemoveSelected()
{
    if (OptionRowList::RemoveSelected(m_view, [this](int row) { return m_model->removeEntry(row); }))
        ShowSelected();
}

void COptionPageSearchQuery::MoveSelected(int delta)
{
    if (OptionRowList::MoveSelected(m_view, delta, [this](int row, int by) { return m_model->moveEntry(row, by); }))
        ShowSelected();
}
