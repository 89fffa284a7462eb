/*
 * Edits settings from two places: the tab width and the always-show bit belong to m_system, the
 * two mouse actions to m_commands. The constructor loads whichever of them is present, but
 * applyChanges() needs both, and writes the system's values before it saves the commands.
 */
#include "optionpagetabbar.h"

#include "comcmd.h"
#include "comsystem.h"
#include "optionbitcheckbox.h"
#include "optionbits.h"
#include "optioncontext.h"
#include "optionmouseactioncombo.h"
#include "optionnumberfield.h"
#include "tabgeometry.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

COptionPageTabBar::COptionPageTabBar(const QString &title, const COptionContext &context, QWidget *parent)
    : COptionPage(title, parent)
    , m_system(context.system)
    , m_commands(context.commands)
    , m_tabWidth(new COptionNumberField(CTabGeometry::MinTabWidth, CTabGeometry::MaxTabWidth, this))
    , m_iconClick(new COptionMouseActionCombo(MouseActionTabIconClick,
                                              COptionMouseActionCombo::WindowSwitching::LeftOut, this))
    , m_doubleClick(new COptionMouseActionCombo(MouseActionTabDoubleClick,
                                                COptionMouseActionCombo::WindowSwitching::LeftOut, this))
    , m_alwaysShow(new COptionBitCheckBox(u"常にタブバーを表示する(&V)"_s, TabBarOption::AlwaysShow, this))
{
    auto *layout = new QVBoxLayout(this);
    auto *widthForm = new QFormLayout;
    widthForm->addRow(u"タブ幅(50～500)(&W):"_s, m_tabWidth);
    layout->addLayout(widthForm);

    auto *mouse = new QGroupBox(u"マウス操作"_s, this);
    auto *form = new QFormLayout(mouse);
    form->addRow(u"アイコン左クリック(I):"_s, m_iconClick);
    form->addRow(u"左ダブルクリック(&P):"_s, m_doubleClick);
    layout->addWidget(mouse);
    layout->addWidget(m_alwaysShow);
    layout->addStretch();

    if (m_system) {
        m_tabWidth->setValue(m_system->GetTabWidth());
        m_alwaysShow->load(m_system->GetOption(OptionTabBar));
    }
    if (m_commands) {
        m_iconClick->load(*m_commands);
        m_doubleClick->load(*m_commands);
    }
    addNumberField(m_tabWidth);
    watch(m_iconClick);
    watch(m_doubleClick);
    watch(m_alwaysShow);
}

bool COptionPageTabBar::applyChanges()
{
    // An empty value means that the field holds no usable number. It is checked together with the
    // pointers before the first write, so a refused page changes nothing.
    const std::optional<int> width = m_tabWidth->value();
    if (!m_system || !m_commands || !width)
        return false;
    m_system->SetTabWidth(*width);
    m_system->SetOption(OptionTabBar, m_alwaysShow->store(m_system->GetOption(OptionTabBar)));
    // Each result gets its own variable: with both calls inside one ||, a change in the first
    // would skip the second store().
    const bool iconChanged = m_iconClick->store(*m_commands);
    const bool doubleChanged = m_doubleClick->store(*m_commands);
    // Saves only if an action changed; with no change the page succeeds without saving. A failed
    // save is reported, though the width and the option word are already set.
    return !(iconChanged || doubleChanged) || m_commands->Save(SaveMouse);
}
