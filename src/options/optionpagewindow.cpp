/*
 * Gathers window behaviour from several stores: a mouse action in the commands, one option word
 * shared by six controls, a state bit and the maximum number of windows. The constructor loads
 * each control from its source. applyChanges() first checks the input, then saves the mouse
 * action, passes the option word through the six controls and writes it once, and finally sets the
 * maximum and the state bit.
 */
#include "optionpagewindow.h"

#include "comcmd.h"
#include "comsystem.h"
#include "optionbitcheckbox.h"
#include "optionbits.h"
#include "optioncontext.h"
#include "optionmouseactioncombo.h"
#include "optionnumberfield.h"
#include "optionwindowchoicecombos.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

COptionPageWindow::COptionPageWindow(const QString &title, const COptionContext &context, QWidget *parent)
    : COptionPage(title, parent)
    , m_system(context.system)
    , m_commands(context.commands)
    , m_doubleClick(new COptionMouseActionCombo(MouseActionPageDoubleClick,
                                                COptionMouseActionCombo::WindowSwitching::Offered, this))
    , m_pagePosition(new COptionInsertPositionCombo(true, this))
    , m_newPosition(new COptionInsertPositionCombo(false, this))
    , m_closeActivation(new COptionCloseActivationCombo(this))
    , m_openActive(new QCheckBox(u"新しいウィンドウをアクティブにする(&A)"_s, this))
    , m_closeLocked(new COptionBitCheckBox(u"ページロック中のウィンドウを閉じることを許可する(&C)"_s,
                                           WindowOption::CloseLockedAllowed, this))
    , m_limit(new COptionBitCheckBox(u"ウィンドウの最大数を制限する(&W)"_s, WindowOption::LimitWindows, this))
    , m_windowMax(new COptionNumberField(MinWindowMax, MaxWindowMax, this))
    , m_cycleByActivation(new COptionBitCheckBox(u"ウィンドウをアクティブにした順に表示する(&Z)"_s,
                                                 WindowOption::CycleByActivation, this))
{
    auto *layout = new QVBoxLayout(this);

    auto *mouse = new QGroupBox(u"マウス操作"_s, this);
    auto *mouseForm = new QFormLayout(mouse);
    mouseForm->addRow(u"左ダブルクリック(&B):"_s, m_doubleClick);
    layout->addWidget(mouse);

    auto *order = new QGroupBox(u"ページ一覧、タブの位置"_s, this);
    auto *orderForm = new QFormLayout(order);
    orderForm->addRow(u"リンクを新しいウィンドウで開いた時(&L):"_s, m_pagePosition);
    orderForm->addRow(u"新しいウィンドウを開いた時(&N):"_s, m_newPosition);
    orderForm->addRow(u"アクティブウィンドウを閉じた時(&O):"_s, m_closeActivation);
    layout->addWidget(order);

    layout->addWidget(m_openActive);
    layout->addWidget(m_closeLocked);
    layout->addWidget(m_limit);
    // The maximum belongs to the limit: indented below it.
    auto *maxForm = new QFormLayout;
    // Indents by twice the width of a check box indicator in the current style: 13 pixels give a
    // margin of 26.
    maxForm->setContentsMargins(style()->pixelMetric(QStyle::PM_IndicatorWidth) * 2, 0, 0, 0);
    maxForm->addRow(u"最大数(1～9999)(&M):"_s, m_windowMax);
    layout->addLayout(maxForm);
    layout->addWidget(m_cycleByActivation);
    layout->addStretch();

    if (m_commands)
        m_doubleClick->load(*m_commands);
    if (m_system) {
        // The word is read once, and each control takes its own setting out of it.
        const quint32 word = m_system->GetOption(OptionWindow);
        m_pagePosition->load(word);
        m_newPosition->load(word);
        m_closeActivation->load(word);
        m_openActive->setChecked(m_system->IsState(MainState::OpenActive));
        m_closeLocked->load(word);
        m_limit->load(word);
        m_windowMax->setValue(m_system->GetWindowMax());
        m_cycleByActivation->load(word);
    }
    // The connection below reports only later toggles, so the loaded state is applied here.
    // Without a system the limit was never loaded, and the field follows the box as it was
    // created.
    m_windowMax->setEnabled(m_limit->isChecked());
    connect(m_limit, &QCheckBox::toggled, m_windowMax, &QWidget::setEnabled);

    for (QWidget *control : std::initializer_list<QWidget *>{m_doubleClick, m_pagePosition, m_newPosition,
                                                             m_closeActivation, m_openActive, m_closeLocked,
                                                             m_limit, m_cycleByActivation})
        watch(control);
    // The number field is registered through its own call, not through watch() like the controls
    // above.
    addNumberField(m_windowMax);
}

bool COptionPageWindow::applyChanges()
{
    if (!m_system || !m_commands)
        return false;
    // Without the limit the maximum is neither checked nor written: the
    // stored value comes back when the limit is switched on again.
    const std::optional<int> windowMax = m_limit->isChecked() ? m_windowMax->value() : std::nullopt;
    // An empty windowMax can mean that the limit is off or that the number is unusable; only the
    // second refuses the page. This happens before the first write, so nothing is half applied.
    if (m_limit->isChecked() && !windowMax)
        return false;

    bool saved = true;
    // saved stays true if the action did not change, as there is nothing to save then.
    if (m_doubleClick->store(*m_commands))
        saved = m_commands->Save(SaveMouse);

    // Each store() takes the word and returns it with its own setting put in, so every result must
    // feed the next call. Starting from 0 would lose bits that none of these controls handles.
    quint32 word = m_system->GetOption(OptionWindow);
    word = m_pagePosition->store(word);
    word = m_newPosition->store(word);
    word = m_closeActivation->store(word);
    word = m_closeLocked->store(word);
    word = m_limit->store(word);
    word = m_cycleByActivation->store(word);
    m_system->SetOption(OptionWindow, word);
    // With the limit on and 20 entered, 20 is written; with the limit off, the call is skipped.
    if (windowMax)
        m_system->SetWindowMax(*windowMax);
    // The state is set only if the box differs from it, so applying an unchanged page doesn't
    // touch it.
    if (m_openActive->isChecked() != m_system->IsState(MainState::OpenActive))
        m_system->SetState(MainState::OpenActive, m_openActive->isChecked(), true);
    // A failed save of the mouse action is reported only here, after the other settings have been
    // written.
    return saved;
}
