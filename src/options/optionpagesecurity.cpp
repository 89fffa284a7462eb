/*
 * Ties check boxes to option bits through three lists, one for each stored word: the main window
 * state, the download control flags and the security options. The constructor builds the lists,
 * shows the stored bits in the boxes and watches every box in them for changes. applyChanges()
 * goes through the same lists to write the bits back, so a new check box needs only an entry in
 * the right list.
 */
#include "optionpagesecurity.h"

#include "comsystem.h"
#include "optionbits.h"
#include "windowsecurity.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

COptionPageSecurity::COptionPageSecurity(const QString &title, const COptionContext &context, QWidget *parent)
    : COptionPage(title, parent)
    , m_context(context)
{
    auto *layout = new QVBoxLayout(this);
    auto *newWindows = new QGroupBox(u"新規ウィンドウの設定"_s, this);
    // The layout installs itself on the group, where the box lambda finds it through
    // group->layout(); it has to exist before the first box is added.
    new QVBoxLayout(newWindows);
    const auto box = [](const QString &text, QGroupBox *group) {
        auto *check = new QCheckBox(text, group);
        group->layout()->addWidget(check);
        return check;
    };
    QCheckBox *allOff = box(u"すべてOFF(&O)"_s, newWindows);
    // The entries marked true are inverted: their flags forbid something while the boxes allow it.
    // With DLCTL_NO_SCRIPTS set, the script box is unchecked.
    m_switchBits = {
        {box(u"画像の表示(&I)"_s, newWindows), DLCTL_DLIMAGES},
        {box(u"音楽の再生(&M)"_s, newWindows), DLCTL_BGSOUNDS},
        {box(u"ビデオの再生(&V)"_s, newWindows), DLCTL_VIDEOS},
        {box(u"スクリプトの実行(&S)"_s, newWindows), DLCTL_NO_SCRIPTS, true},
        {box(u"Javaの実行(&J)"_s, newWindows), DLCTL_NO_JAVA, true},
        {box(u"ActiveXの実行(&A)"_s, newWindows), DLCTL_NO_RUNACTIVEXCTLS, true},
    };
    QCheckBox *popupsInherit = box(u"ポップアップウィンドウは設定を継承する(&P)"_s, newWindows);
    m_stateBits = {
        {allOff, MainState::AllOffForNewWindows},
        {popupsInherit, MainState::PopupsInheritSwitches},
    };
    layout->addWidget(newWindows);

    auto *informationBar = new QGroupBox(u"情報バー"_s, this);
    new QVBoxLayout(informationBar);
    QCheckBox *useBar = box(u"使用する(&B)"_s, informationBar);
    m_securityBits = {
        {useBar, SecurityOption::UseInformationBar},
        {box(u"ActiveXのダウンロード時(&X)"_s, informationBar), SecurityOption::RestrictActiveXInstall},
        {box(u"ファイルのダウンロード時(&F)"_s, informationBar), SecurityOption::RestrictFileDownload},
        {box(u"ローカルコンテンツの実行制限(&L)"_s, informationBar), SecurityOption::LocalMachineLockdown},
    };
    layout->addWidget(informationBar);
    layout->addStretch(1);

    if (CComSystem *system = m_context.system) {
        OptionBitButtons::Show(m_stateBits, system->GetState());
        OptionBitButtons::Show(m_switchBits, system->GetDLCtrl());
        OptionBitButtons::Show(m_securityBits, system->GetOption(OptionSecurity));
    }
    // The three cases of the information bar count only while it is used.
    const auto enableCases = [this](bool used) {
        // Starts at 1 to skip the switch itself, which must stay first in the list; otherwise
        // unchecking it would disable it for good. Disabling the others leaves their check marks
        // as they are.
        for (qsizetype i = 1; i < m_securityBits.size(); ++i)
            m_securityBits.at(i).button->setEnabled(used);
    };
    // toggled reports only later changes, so the state just loaded is applied by hand.
    enableCases(useBar->isChecked());
    connect(useBar, &QCheckBox::toggled, this, enableCases);

    for (const QList<OptionBitButton> *bits : {&m_stateBits, &m_switchBits, &m_securityBits}) {
        for (const OptionBitButton &bit : *bits)
            watch(bit.button);
    }
}

bool COptionPageSecurity::applyChanges()
{
    CComSystem *system = m_context.system;
    if (!system)
        return false;
    for (const OptionBitButton &bit : std::as_const(m_stateBits)) {
        // Comparing with inverted turns the check mark into the bit: checked gives true for a
        // plain entry and false for an inverted one.
        const bool on = bit.button->isChecked() != bit.inverted;
        if (system->IsState(bit.mask) != on)
            system->SetState(bit.mask, on, true);
    }
    // New windows get exactly these switches; the ActiveX download ban is always on.
    system->SetDLCtrl(OptionBitButtons::Store(m_switchBits, 0) | DLCTL_NO_DLACTIVEXCTLS);
    // Built on the stored word, whereas the download control flags above start from 0.
    const quint32 security = OptionBitButtons::Store(m_securityBits, system->GetOption(OptionSecurity));
    system->SetOption(OptionSecurity, security);
    return true;
}
