#include "optionpageproxy.h"

#include "comproxy.h"
#include "optioncontext.h"
#include "optionrowlist.h"
#include "proxylistmodel.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// The file keeps at most this many characters of a value.
constexpr int MaxValueLength = 2047;
constexpr int MaxPortLength = 5;
} // namespace

COptionPageProxy::COptionPageProxy(const QString &title, const COptionContext &context, QWidget *parent)
    : COptionPage(title, parent)
    , m_proxy(context.proxy)
    , m_model(new CProxyListModel(this))
    , m_view(new QTreeView(this))
    , m_up(new QPushButton(u"上へ(&U)"_s, this))
    , m_down(new QPushButton(u"下へ(&D)"_s, this))
    , m_add(new QPushButton(u"新規追加(&W)"_s, this))
    , m_remove(new QPushButton(u"削除(&E)"_s, this))
    , m_address(new QLineEdit(this))
    , m_port(new QLineEdit(this))
    , m_local(new QCheckBox(u"ローカル アドレスにはプロキシサーバーを使用しない(&L)"_s, this))
    , m_bypass(new QPlainTextEdit(this))
{
    if (m_proxy)
        m_model->LoadFrom(*m_proxy);
    m_view->setModel(m_model);
    m_view->setRootIsDecorated(false);
    m_view->setItemsExpandable(false);
    m_view->setUniformRowHeights(true);
    m_view->setAllColumnsShowFocus(true);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->header()->setStretchLastSection(true);
    m_view->setEnabled(m_proxy != nullptr);

    m_address->setMaxLength(MaxValueLength);
    m_port->setMaxLength(MaxPortLength);
    m_port->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), m_port));
    m_bypass->setTabChangesFocus(true);
    // A few lines of bypass entries; the list takes the rest of the height.
    m_bypass->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_bypass->setFixedHeight(m_bypass->fontMetrics().lineSpacing() * 4 + 2 * m_bypass->frameWidth()
                             + int(m_bypass->document()->documentMargin() * 2));
    m_port->setMaximumWidth(m_port->fontMetrics().horizontalAdvance(u"0"_s) * 12);

    auto *listLabel = new QLabel(u"プロキシサーバー一覧(&L):"_s, this);
    listLabel->setBuddy(m_view);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_up);
    buttons->addWidget(m_down);
    buttons->addSpacing(8);
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch();

    auto *list = new QHBoxLayout;
    list->addWidget(m_view, 1);
    list->addLayout(buttons);

    auto *fields = new QFormLayout;
    fields->addRow(u"アドレス(&A):"_s, m_address);
    fields->addRow(u"ポート(&P):"_s, m_port);

    auto *bypassLabel = new QLabel(u"次で始まるアドレスにはプロキシサーバーを使用しない(&N):"_s, this);
    bypassLabel->setBuddy(m_bypass);
    auto *hint = new QLabel(u"セミコロン ( ; ) を使用してエントリを分けてください"_s, this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(listLabel);
    layout->addLayout(list, 1);
    layout->addLayout(fields);
    layout->addWidget(m_local);
    layout->addWidget(bypassLabel);
    layout->addWidget(m_bypass);
    layout->addWidget(hint);

    connect(m_up, &QPushButton::clicked, this, [this] { Select(m_model->MoveUp(CurrentRow())); });
    connect(m_down, &QPushButton::clicked, this, [this] { Select(m_model->MoveDown(CurrentRow())); });
    connect(m_add, &QPushButton::clicked, this, [this] {
        Select(m_model->InsertAfter(CurrentRow()));
        m_address->setFocus();
    });
    connect(m_remove, &QPushButton::clicked, this, [this] {
        const int row = CurrentRow();
        if (m_model->Remove(row))
            Select(std::min(row, m_model->rowCount() - 1));
    });
    connect(m_address, &QLineEdit::textEdited, this, [this](const QString &text) { m_model->SetAddress(CurrentRow(), text); });
    connect(m_port, &QLineEdit::textEdited, this, [this](const QString &text) { m_model->SetPort(CurrentRow(), text); });
    connect(m_local, &QCheckBox::toggled, this, [this](bool on) { m_model->SetLocal(CurrentRow(), on); });
    connect(m_bypass, &QPlainTextEdit::textChanged, this, [this] {
        // The file stores line breaks as CR LF; the field gives LF.
        QString text = m_bypass->toPlainText();
        text.replace(u"\r\n"_s, u"\n"_s).replace(u'\n', u"\r\n"_s);
        m_model->SetBypass(CurrentRow(), text);
    });
    // A click makes the row current before it selects it: both count.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, &COptionPageProxy::ShowCurrent);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this, &COptionPageProxy::ShowCurrent);
    OptionRowList::FollowRows(m_model, this, [this] { ShowCurrent(); });

    watch(m_view);
    if (m_model->rowCount() > 0)
        Select(0);
    ShowCurrent();
}

int COptionPageProxy::CurrentRow() const
{
    return OptionRowList::SelectedRow(m_view);
}

void COptionPageProxy::Select(int row)
{
    if (row < 0)
        return;
    OptionRowList::SelectRow(m_view, row);
    ShowCurrent();
}

void COptionPageProxy::ShowCurrent()
{
    const int row = CurrentRow();
    const ProxyServerEntry shown = row >= 0 ? m_model->entries().at(row) : ProxyServerEntry();
    {
        // Showing a server is no edit of it.
        const QSignalBlocker address(m_address), port(m_port), local(m_local), bypass(m_bypass);
        if (m_address->text() != shown.address)
            m_address->setText(shown.address);
        if (m_port->text() != shown.port)
            m_port->setText(shown.port);
        m_local->setChecked(shown.local);
        QString bypassText = shown.bypass;
        bypassText.replace(u"\r\n"_s, u"\n"_s);
        if (m_bypass->toPlainText() != bypassText)
            m_bypass->setPlainText(bypassText);
    }
    const bool editable = m_proxy && m_model->CanEdit(row);
    for (QWidget *field : {static_cast<QWidget *>(m_address), static_cast<QWidget *>(m_port),
                           static_cast<QWidget *>(m_local), static_cast<QWidget *>(m_bypass)})
        field->setEnabled(editable);
    m_remove->setEnabled(editable);
    m_up->setEnabled(m_proxy && m_model->CanMoveUp(row));
    m_down->setEnabled(m_proxy && m_model->CanMoveDown(row));
    m_add->setEnabled(m_proxy && m_model->CanInsert());
}

bool COptionPageProxy::applyChanges()
{
    if (!m_proxy || !m_model->StoreInto(*m_proxy))
        return false;
    // Shows what was stored (without the blanks the file cannot keep).
    const int row = CurrentRow();
    m_model->LoadFrom(*m_proxy);
    Select(row);
    return true;
}
