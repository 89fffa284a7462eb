/*
 * Edits one bit of the OptionTool word and the text of the exclusion filter. The constructor loads
 * both from the settings, and the reset button puts the default filter into the field without
 * storing it. Applying writes the bit back and stores the filter if it differs by more than case.
 */
#include "optionpageextracttool.h"

#include "comsystem.h"
#include "optionbits.h"
#include "optioncontext.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

COptionPageExtractTool::COptionPageExtractTool(const QString &title, const COptionContext &context, QWidget *parent)
    : COptionPage(title, parent)
    , m_system(context.system)
{
    auto *layout = new QVBoxLayout(this);
    auto *extractAtOpening = new QCheckBox(u"起動時にアクティブなページから抽出する(&E)"_s, this);
    layout->addWidget(extractAtOpening);
    m_bits = {{extractAtOpening, ToolOption::ExtractAtOpening}};

    auto *filterLabel = new QLabel(u"除外フィルター(&D):"_s, this);
    m_filter = new QLineEdit(this);
    m_filter->setMaxLength(MaxFilterLength);
    filterLabel->setBuddy(m_filter);
    auto *reset = new QPushButton(u"リセット(&R)"_s, this);
    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(m_filter, 1);
    filterRow->addWidget(reset);
    layout->addWidget(filterLabel);
    layout->addLayout(filterRow);
    layout->addStretch(1);

    if (m_system) {
        OptionBitButtons::Show(m_bits, m_system->GetOption(OptionTool));
        m_filter->setText(m_system->GetExtractFilter());
    }
    connect(reset, &QPushButton::clicked, this, [this] {
        const QString filter = CComSystem::DefaultExtractFilter();
        // Pressing reset while the default is already shown leaves the page unmarked. This
        // comparison is exact, so a difference in case does count here.
        if (m_filter->text() == filter)
            return;
        m_filter->setText(filter);
        // setText() emits textChanged but not textEdited, so the page is marked explicitly.
        setChanged();
    });
    watch(extractAtOpening);
    watch(m_filter);
}

bool COptionPageExtractTool::applyChanges()
{
    if (!m_system)
        return false;
    m_system->SetOption(OptionTool, OptionBitButtons::Store(m_bits, m_system->GetOption(OptionTool)));
    // The filter matches without regard to case, so a change of case alone is none.
    const QString filter = m_filter->text().left(MaxFilterLength);
    // If "ABC" is stored and the field holds "abc", nothing is written and the stored spelling
    // stays "ABC".
    if (filter.compare(m_system->GetExtractFilter(), Qt::CaseInsensitive) != 0)
        m_system->SetExtractFilter(filter);
    return true;
}
