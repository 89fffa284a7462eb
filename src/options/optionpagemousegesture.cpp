#include "optionpagemousegesture.h"

#include "comcmd.h"
#include "comgesture.h"
#include "comsystem.h"
#include "gesturelistmodel.h"
#include "messagebox.h"
#include "optionbits.h"
#include "optioncontext.h"
#include "optionmessage.h"
#include "stringtable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSlider>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kStringNone = 37029; // "（なし）"
constexpr int kStringGesture = 37024;
constexpr int kSameDirectionText = 39201;
constexpr int kSameDirectionCaption = 39202;
constexpr int kReplaceText = 39203;
constexpr int kReplaceCaption = 39204;
constexpr int kDeleteText = 39205;
constexpr int kDeleteCaption = 39206;

constexpr int kMinimumSensitivity = 1;
constexpr int kMaximumSensitivity = 180;

struct DirectionButton
{
    QChar letter;
    int arrowId;
    const char16_t *name;
};

constexpr DirectionButton kDirectionButtons[] = {
    {u'U', 37019, u"upButton"},
    {u'L', 37021, u"leftButton"},
    {u'R', 37022, u"rightButton"},
    {u'D', 37020, u"downButton"},
};

} // namespace

COptionPageMouseGesture::COptionPageMouseGesture(const QString &title, const COptionContext &context,
                                                 QWidget *parent)
    : COptionPage(title, parent)
    , m_system(context.system)
    , m_gestures(context.gestures)
{
    m_enabled = new QCheckBox(u"マウスジェスチャーを有効にする(&E)"_s, this);
    m_enabled->setObjectName(u"gestureEnabled"_s);

    m_sensitivity = new QSlider(Qt::Horizontal, this);
    m_sensitivity->setObjectName(u"sensitivitySlider"_s);
    m_sensitivity->setRange(kMinimumSensitivity, kMaximumSensitivity);
    m_sensitivity->setPageStep(10);
    auto *sensitivityLabel = new QLabel(u"反応範囲(&N)"_s, this);
    sensitivityLabel->setBuddy(m_sensitivity);

    m_field = new QLineEdit(this);
    m_field->setObjectName(u"gestureField"_s);
    m_field->setReadOnly(true);
    m_field->setFocusPolicy(Qt::NoFocus);
    auto *fieldLabel = new QLabel(LoadString(kStringGesture), this);

    auto *directions = new QHBoxLayout;
    for (const DirectionButton &direction : kDirectionButtons) {
        auto *button = new QPushButton(LoadString(direction.arrowId), this);
        button->setObjectName(QString::fromUtf16(direction.name));
        button->setAutoDefault(false);
        const QChar letter = direction.letter;
        connect(button, &QPushButton::clicked, this, [this, letter] { appendDirection(letter); });
        directions->addWidget(button);
    }
    m_backspace = new QPushButton(u"BS(&B)"_s, this);
    m_backspace->setObjectName(u"backspaceButton"_s);
    m_backspace->setAutoDefault(false);
    directions->addWidget(m_backspace);
    directions->addStretch();

    m_actions = new QComboBox(this);
    m_actions->setObjectName(u"actionList"_s);
    m_actions->addItem(LoadString(kStringNone));
    for (int i = 0; i < kActionCommandPlaces - 1; ++i)
        m_actions->addItem(CComCmd::ActionCommandName(i).value_or(QString()));
    auto *actionLabel = new QLabel(u"アクション(&C):"_s, this);
    actionLabel->setBuddy(m_actions);

    m_register = new QPushButton(u"登録(&S)"_s, this);
    m_register->setObjectName(u"registerButton"_s);
    m_register->setAutoDefault(false);
    m_delete = new QPushButton(u"削除(&D)"_s, this);
    m_delete->setObjectName(u"deleteButton"_s);
    m_delete->setAutoDefault(false);
    m_reset = new QPushButton(u"リセット(&R)"_s, this);
    m_reset->setObjectName(u"resetButton"_s);
    m_reset->setAutoDefault(false);

    m_model = new CGestureListModel(this);
    m_list = new QTreeView(this);
    m_list->setObjectName(u"gestureList"_s);
    m_list->setModel(m_model);
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setUniformRowHeights(true);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionsMovable(false);
    m_list->viewport()->installEventFilter(this);

    auto *form = new QGridLayout;
    form->addWidget(sensitivityLabel, 0, 0);
    auto *slider = new QHBoxLayout;
    slider->addWidget(new QLabel(u"短い"_s, this));
    slider->addWidget(m_sensitivity, 1);
    slider->addWidget(new QLabel(u"長い"_s, this));
    form->addLayout(slider, 0, 1);
    form->addWidget(fieldLabel, 1, 0);
    auto *field = new QHBoxLayout;
    field->addWidget(m_field, 1);
    field->addWidget(new QLabel(u"（最大10方向）"_s, this));
    form->addLayout(field, 1, 1);
    form->addLayout(directions, 2, 1);
    form->addWidget(actionLabel, 3, 0);
    form->addWidget(m_actions, 3, 1);
    form->setColumnStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_register);
    buttons->addWidget(m_delete);
    buttons->addWidget(m_reset);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_enabled);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(m_list, 1);

    connect(m_backspace, &QPushButton::clicked, this, &COptionPageMouseGesture::backspace);
    connect(m_actions, &QComboBox::activated, this, [this] { updateRegister(); });
    connect(m_register, &QPushButton::clicked, this, &COptionPageMouseGesture::registerGesture);
    connect(m_delete, &QPushButton::clicked, this, &COptionPageMouseGesture::deleteGesture);
    connect(m_reset, &QPushButton::clicked, this, [this] {
        AskOptionReset(this, this->title(), [this] { reset(); });
    });
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (!m_filling && current.isValid())
                    selectRow(current.row());
            });
    connect(m_sensitivity, &QSlider::valueChanged, this, [this] {
        if (!m_filling)
            setChanged();
    });
    updateRegister();
}

bool COptionPageMouseGesture::prepare()
{
    if (!m_gestures || !m_system)
        return false;
    {
        const QScopedValueRollback filling(m_filling, true);
        m_enabled->setChecked(!m_system->IsState(MainState::GesturesOff));
        m_sensitivity->setValue(m_gestures->Sensitivity());
        m_model->SetEntries(m_gestures->Entries());
    }
    watch(m_enabled);
    watch(m_list);
    return true;
}

bool COptionPageMouseGesture::applyChanges()
{
    if (!m_gestures || !m_system)
        return false;
    m_system->SetState(MainState::GesturesOff, !m_enabled->isChecked(), true);
    m_gestures->SetSensitivity(m_sensitivity->value());
    m_gestures->SetEntries(m_model->Entries());
    return m_gestures->Save();
}

bool COptionPageMouseGesture::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    return COptionPage::eventFilter(watched, event);
}

void COptionPageMouseGesture::fitColumns()
{
    // The gesture a third of the width, the command the rest but a margin.
    const int width = m_list->viewport()->width();
    m_list->setColumnWidth(CGestureListModel::GestureColumn, width / 3);
    m_list->setColumnWidth(CGestureListModel::CommandColumn, std::max(0, width - width / 3 - 20));
}

void COptionPageMouseGesture::appendDirection(QChar letter)
{
    switch (m_pad.Append(letter)) {
    case CGesturePad::AppendResult::Appended:
        showPad();
        m_register->setEnabled(true);
        break;
    case CGesturePad::AppendResult::SameDirection:
        AskOptionMessage(this, u"GestureDirectionMessage"_s, LoadString(kSameDirectionText),
                         LoadString(kSameDirectionCaption), MB_OK | MB_ICONWARNING);
        break;
    case CGesturePad::AppendResult::Full:
    case CGesturePad::AppendResult::NotADirection:
        break;
    }
}

void COptionPageMouseGesture::backspace()
{
    m_pad.Backspace();
    showPad();
    if (m_pad.IsEmpty())
        m_register->setEnabled(false);
}

void COptionPageMouseGesture::showPad()
{
    m_field->setText(m_pad.Arrows());
}

void COptionPageMouseGesture::updateRegister()
{
    m_register->setEnabled(!m_pad.IsEmpty() && chosenAction() >= 0);
}

int COptionPageMouseGesture::chosenAction() const
{
    return m_actions->currentIndex() - 1;
}

void COptionPageMouseGesture::chooseAction(int actionIndex)
{
    // Index 17, the end of the list, has no entry of its own.
    const int item = actionIndex + 1;
    m_actions->setCurrentIndex(item >= 1 && item < m_actions->count() ? item : 0);
}

void COptionPageMouseGesture::selectRow(int row)
{
    m_pad.SetLetters(CComGesture::LettersOf(m_model->ArrowsAt(row)));
    showPad();
    chooseAction(m_model->ActionIndexAt(row));
    m_register->setEnabled(true);
}

void COptionPageMouseGesture::registerGesture()
{
    const int action = chosenAction();
    if (m_pad.IsEmpty() || action < 0)
        return;
    const QString arrows = m_pad.Arrows();
    const int row = m_model->FindArrows(arrows);
    if (row < 0) {
        m_model->Append(arrows, action);
        return;
    }
    AskOptionMessage(this, u"GestureReplaceQuestion"_s, LoadString(kReplaceText).arg(arrows),
                     LoadString(kReplaceCaption), MB_YESNO | MB_ICONQUESTION,
                     [this, arrows, action](int result) {
                         // Look the row up again: the list may have changed meanwhile.
                         const int current = m_model->FindArrows(arrows);
                         if (result == IDYES && current >= 0
                             && m_model->ActionIndexAt(current) != action)
                             m_model->SetActionIndex(current, action);
                     });
}

void COptionPageMouseGesture::deleteGesture()
{
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    const QPersistentModelIndex row = rows.first();
    AskOptionMessage(this, u"GestureDeleteQuestion"_s, LoadString(kDeleteText).arg(m_model->ArrowsAt(row.row())),
                     LoadString(kDeleteCaption), MB_YESNO | MB_ICONQUESTION, [this, row](int result) {
                         if (result == IDYES && row.isValid())
                             m_model->Remove(row.row());
                     });
}

void COptionPageMouseGesture::reset()
{
    {
        const QScopedValueRollback filling(m_filling, true);
        m_sensitivity->setValue(CComGesture::kDefaultSensitivity);
        m_model->SetEntries(CComGesture::DefaultEntries());
    }
    m_pad.Clear();
    showPad();
    m_actions->setCurrentIndex(0);
    updateRegister();
    setChanged();
}
