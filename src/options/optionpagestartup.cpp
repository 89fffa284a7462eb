/*
 * Offers three exclusive start-up choices and keeps them as two bits of the main option word, with
 * neither bit set meaning that nothing opens. The constructor turns the word into a checked
 * button, and applyChanges() turns the button back into bits.
 */
#include "optionpagestartup.h"

#include "comsystem.h"
#include "optionbits.h"
#include "optioncontext.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

COptionPageStartUp::COptionPageStartUp(const QString &title, const COptionContext &context, QWidget *parent)
    : COptionPage(title, parent)
    , m_system(context.system)
{
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(u"ページ表示"_s, this);
    auto *groupLayout = new QVBoxLayout(group);
    // The shared parent makes the three buttons exclusive: checking one unchecks the others.
    m_nothing = new QRadioButton(u"何もしない"_s, group);
    m_blankPage = new QRadioButton(u"ブランクページを開く"_s, group);
    m_homePages = new QRadioButton(u"ホームページを開く"_s, group);
    for (QRadioButton *choice : {m_nothing, m_blankPage, m_homePages})
        groupLayout->addWidget(choice);
    layout->addWidget(group);
    layout->addStretch(1);

    // A file with both bits set starts with the blank page, so that is shown.
    const quint32 word = m_system ? m_system->GetOption(OptionMain) : 0;
    if (word & MainOption::StartWithBlankPage)
        m_blankPage->setChecked(true);
    else if (word & MainOption::StartWithHomePages)
        m_homePages->setChecked(true);
    else
        m_nothing->setChecked(true);
    for (QRadioButton *choice : {m_nothing, m_blankPage, m_homePages})
        watch(choice);
}

bool COptionPageStartUp::applyChanges()
{
    if (!m_system)
        return false;
    // Both bits are cleared first, so a word that held both ends up with one or none, and the
    // other bits of the word are kept.
    quint32 word = m_system->GetOption(OptionMain) & ~(MainOption::StartWithBlankPage | MainOption::StartWithHomePages);
    if (m_blankPage->isChecked())
        word |= MainOption::StartWithBlankPage;
    else if (m_homePages->isChecked())
        word |= MainOption::StartWithHomePages;
    m_system->SetOption(OptionMain, word);
    return true;
}
