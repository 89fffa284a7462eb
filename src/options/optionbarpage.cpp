/*
 * Lays out a history length field and three open-mode lists for one option category, fills them
 * from the system component and writes them back on apply. Values are loaded before the controls
 * are watched, so showing them does not mark the page as changed.
 */
#include "optionbarpage.h"

#include "comsystem.h"
#include "optionbits.h"
#include "optionnumberfield.h"
#include "optionopenmodecombo.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

COptionBarPage::COptionBarPage(const QString &title, CComSystem *system, int category, const QString &buttonLabel,
                               QWidget *parent)
    : COptionPage(title, parent)
    , m_system(system)
    , m_category(category)
    , m_historyCount(new COptionNumberField(0, MaxHistoryCount, this))
{
    auto *layout = new QVBoxLayout(this);
    auto *countForm = new QFormLayout;
    countForm->addRow(u"履歴数(0～255)(&H):"_s, m_historyCount);
    layout->addLayout(countForm);

    auto *group = new QGroupBox(u"ページ表示方法"_s, this);
    auto *form = new QFormLayout(group);
    const std::array<std::pair<QString, quint32>, 3> rows = {{
        {u"Enterキー(&E):"_s, BarOption::EnterKeyMode},
        {u"リスト選択(&L):"_s, BarOption::ListChoiceMode},
        {buttonLabel, BarOption::GoButtonMode},
    }};
    for (size_t i = 0; i < rows.size(); ++i) {
        m_openModes[i] = new COptionOpenModeCombo(category, rows[i].second, group);
        form->addRow(rows[i].first, m_openModes[i]);
    }
    layout->addWidget(group);
    layout->addStretch();

    // Without a system component the controls keep their initial state and applyChanges answers
    // false.
    if (m_system) {
        m_historyCount->setValue(m_system->GetHistoryCount(category));
        for (COptionOpenModeCombo *combo : m_openModes)
            combo->load(*m_system);
    }
    addNumberField(m_historyCount);
    for (COptionOpenModeCombo *combo : m_openModes)
        watch(combo);
}

bool COptionBarPage::applyChanges()
{
    // The number is checked before anything is written, so a bad one leaves the open modes
    // untouched as well.
    const std::optional<int> count = m_historyCount->value();
    if (!m_system || !count)
        return false;
    // Starts from the current word and passes each list's result to the next, so the three fields
    // add up in one word that is stored once.
    quint32 word = m_system->GetOption(m_category);
    for (const COptionOpenModeCombo *combo : m_openModes)
        word = combo->store(word);
    m_system->SetOption(m_category, word);
    m_system->SetHistoryCount(m_category, *count);
    return true;
}
