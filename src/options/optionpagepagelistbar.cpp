#include "optionpagepagelistbar.h"

#include "comcmd.h"
#include "optioncontext.h"
#include "optionmouseactioncombo.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

COptionPagePageListBar::COptionPagePageListBar(const QString &title, const COptionContext &context, QWidget *parent)
    : COptionPage(title, parent)
    , m_commands(context.commands)
    , m_iconClick(new COptionMouseActionCombo(MouseActionPageListIconClick,
                                              COptionMouseActionCombo::WindowSwitching::LeftOut, this))
    , m_doubleClick(new COptionMouseActionCombo(MouseActionPageListDoubleClick,
                                                COptionMouseActionCombo::WindowSwitching::LeftOut, this))
{
    auto *layout = new QVBoxLayout(this);
    auto *mouse = new QGroupBox(u"マウス操作"_s, this);
    auto *form = new QFormLayout(mouse);
    form->addRow(u"アイコン左クリック(I):"_s, m_iconClick);
    form->addRow(u"左ダブルクリック(&P):"_s, m_doubleClick);
    layout->addWidget(mouse);
    layout->addStretch();

    if (m_commands) {
        m_iconClick->load(*m_commands);
        m_doubleClick->load(*m_commands);
    }
    watch(m_iconClick);
    watch(m_doubleClick);
}

bool COptionPagePageListBar::applyChanges()
{
    if (!m_commands)
        return false;
    const bool iconChanged = m_iconClick->store(*m_commands);
    const bool doubleChanged = m_doubleClick->store(*m_commands);
    return !(iconChanged || doubleChanged) || m_commands->Save(SaveMouse);
}
