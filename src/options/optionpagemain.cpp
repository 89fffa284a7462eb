/*
 * Edits general switches in the OptionMain word and the number of days unused site icons are kept.
 * The constructor creates the controls, lists the boxes in m_bits, loads them and ties the days
 * field to the expiry box. Applying checks the number first, then writes the word and, if there is
 * a number, the days.
 */
#include "optionpagemain.h"

#include "comsystem.h"
#include "optioncontext.h"
#include "optionbits.h"
#include "optionnumberfield.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

COptionPageMain::COptionPageMain(const QString &title, const COptionContext &context, QWidget *parent)
    : COptionPage(title, parent)
    , m_system(context.system)
{
    auto *layout = new QVBoxLayout(this);
    auto *scriptErrors = new QCheckBox(u"スクリプトエラーダイアログを表示する(&E) "_s, this);
    auto *saveAsSingleFile = new QCheckBox(u"名前を付けて保存は[単一のファイル (*.mht)]を標準にする(&S)"_s, this);
    auto *minimiseToTray = new QCheckBox(u"最小化ボタンでタスクトレイに格納する(&M)"_s, this);
    auto *closeToTray = new QCheckBox(u"閉じるボタンでタスクトレイに格納する(&C)"_s, this);
    for (QCheckBox *box : {scriptErrors, saveAsSingleFile, minimiseToTray, closeToTray})
        layout->addWidget(box);

    auto *icons = new QGroupBox(u"Favicon"_s, this);
    auto *iconsLayout = new QVBoxLayout(icons);
    auto *showIcons = new QCheckBox(u"Favicon を取得/表示する(&I)"_s, icons);
    m_expireIcons = new QCheckBox(u"使用されない古いFaviconを削除する(&R)"_s, icons);
    iconsLayout->addWidget(showIcons);
    iconsLayout->addWidget(m_expireIcons);
    m_keepDays = new COptionNumberField(1, 100, icons);
    AddNumberRow(iconsLayout, u"保持日数(1～100)(&D):"_s, m_keepDays);
    layout->addWidget(icons);
    layout->addStretch(1);

    // The entry with true is inverted: its bit turns icons off, so a set bit shows an unchecked
    // box and checking the box clears the bit.
    m_bits = {
        {scriptErrors, MainOption::ScriptErrorDialogs},
        {saveAsSingleFile, MainOption::SaveAsSingleFile},
        {minimiseToTray, MainOption::MinimiseToNotificationArea},
        {closeToTray, MainOption::CloseToNotificationArea},
        {showIcons, MainOption::SiteIconsOff, true},
        {m_expireIcons, MainOption::ExpireSiteIcons},
    };
    if (m_system) {
        OptionBitButtons::Show(m_bits, m_system->GetOption(OptionMain));
        m_keepDays->setValue(m_system->GetFaviconDays());
    }
    // Runs after Show, which decides the state of the expiry box. The connection below reacts to
    // later changes alone, so the starting state is set here; the row's label follows the field.
    m_keepDays->setEnabled(m_expireIcons->isChecked());
    connect(m_expireIcons, &QCheckBox::toggled, m_keepDays, &QWidget::setEnabled);

    for (const OptionBitButton &bit : std::as_const(m_bits))
        watch(bit.button);
    addNumberField(m_keepDays);
}

bool COptionPageMain::applyChanges()
{
    const std::optional<int> days = m_keepDays->value();
    // An invalid number blocks applying just while the field is enabled. With expiry off and the
    // field empty, the switches are still saved and the stored days stay as they are.
    if (!m_system || (m_keepDays->isEnabled() && !days))
        return false;
    m_system->SetOption(OptionMain, OptionBitButtons::Store(m_bits, m_system->GetOption(OptionMain)));
    if (days)
        m_system->SetFaviconDays(*days);
    return true;
}
