/*
 * Shows and stores when the next pages are browsed, how many at once, and two flags for the run.
 * The table m_bits ties buttons to option bits for both loading and saving, while the two numbers
 * have calls of their own. Stored values are shown before the controls are watched, so the page
 * starts unmarked.
 */
#include "optionpagebrowsemanager.h"

#include "comsystem.h"
#include "optionbits.h"
#include "optioncontext.h"
#include "optionnumberfield.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

COptionPageBrowseManager::COptionPageBrowseManager(const QString &title, const COptionContext &context,
                                                   QWidget *parent)
    : COptionPage(title, parent)
    , m_system(context.system)
{
    auto *layout = new QVBoxLayout(this);
    auto *timing = new QGroupBox(u"次のページをブラウズするタイミング(&T)"_s, this);
    auto *timingLayout = new QVBoxLayout(timing);
    auto *afterLoad = new QRadioButton(u"ページ読み込み完了時"_s, timing);
    auto *byTimer = new QRadioButton(u"設定時間満了時"_s, timing);
    timingLayout->addWidget(afterLoad);
    timingLayout->addWidget(byTimer);
    m_interval = new COptionNumberField(1, 600, timing);
    AddNumberRow(timingLayout, u"設定時間(秒)(1～600)(&T):"_s, m_interval);
    layout->addWidget(timing);

    m_batch = new COptionNumberField(1, 9, this);
    AddNumberRow(layout, u"同時に巡回するページ数(1～9)(&N):"_s, m_batch);
    auto *hidden = new QCheckBox(u"非表示で実行する(&H)"_s, this);
    auto *closeAfterAll = new QCheckBox(u"すべてブラウズ後に閉じる(&C)"_s, this);
    layout->addWidget(hidden);
    layout->addWidget(closeAfterAll);
    layout->addStretch(1);

    // The last box says close while its bit says keep open, hence the extra true on that entry.
    m_bits = {
        {byTimer, ToolOption::BrowseByTimer},
        {hidden, ToolOption::RunBrowseManagerHidden},
        {closeAfterAll, ToolOption::KeepBrowseManagerOpen, true},
    };
    if (m_system) {
        OptionBitButtons::Show(m_bits, m_system->GetOption(OptionTool));
        m_interval->setValue(m_system->GetBrowseManagerTimer());
        m_batch->setValue(m_system->GetBrowseManagerCount());
    }
    // This radio button has no bit of its own. Without this line both buttons would stay unchecked
    // when the timer bit is clear.
    afterLoad->setChecked(!byTimer->isChecked());
    // The toggled signal comes only on a change, so the starting state has to be set by hand.
    m_interval->setEnabled(byTimer->isChecked());
    connect(byTimer, &QRadioButton::toggled, m_interval, &QWidget::setEnabled);

    watch(afterLoad);
    for (const OptionBitButton &bit : std::as_const(m_bits))
        watch(bit.button);
    addNumberField(m_interval);
    addNumberField(m_batch);
}

bool COptionPageBrowseManager::applyChanges()
{
    const std::optional<int> interval = m_interval->value();
    const std::optional<int> batch = m_batch->value();
    // All checks come before the first write. A bad interval matters only while its field is
    // enabled; a valid one, such as 30, is stored even from a disabled field.
    if (!m_system || !batch || (m_interval->isEnabled() && !interval))
        return false;
    m_system->SetOption(OptionTool, OptionBitButtons::Store(m_bits, m_system->GetOption(OptionTool)));
    // A disabled interval that is no number keeps the stored one.
    if (interval)
        m_system->SetBrowseManagerTimer(*interval);
    m_system->SetBrowseManagerCount(*batch);
    return true;
}
