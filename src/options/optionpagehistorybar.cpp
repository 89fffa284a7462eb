/*
 * Edits the number of closed pages to keep and the options of the history store. The constructor
 * reads the limit from the settings object and the history options from its settings file, keeping
 * the latter in m_loaded as the last saved state. Applying compares the controls with that state,
 * saves just when something differs, and then hands the new options to the running history if
 * there is one.
 */
#include "optionpagehistorybar.h"

#include "comhistory.h"
#include "comsystem.h"
#include "optioncontext.h"
#include "optionnumberfield.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

COptionPageHistoryBar::COptionPageHistoryBar(const QString &title, const COptionContext &context, QWidget *parent)
    : COptionPage(title, parent)
    , m_system(context.system)
    , m_history(context.history)
    , m_closedPages(new COptionNumberField(0, MaxClosedPages, this))
    , m_record(new QCheckBox(u"履歴を記録する(&R)"_s, this))
    , m_skipSecureText(new QCheckBox(u"セキュリティで保護されたページの本文を保存しない(&T)"_s, this))
    , m_days(new COptionNumberField(HistoryOptions::MinDays, HistoryOptions::MaxDays, this))
{
    auto *layout = new QVBoxLayout(this);
    auto *closedForm = new QFormLayout;
    closedForm->addRow(u"最後に閉じたページの履歴数(0～255)(&H):"_s, m_closedPages);
    layout->addLayout(closedForm);

    auto *group = new QGroupBox(u"履歴"_s, this);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_record);
    groupLayout->addWidget(m_skipSecureText);
    auto *daysForm = new QFormLayout;
    daysForm->addRow(u"履歴を保存する日数(1～999)(&D):"_s, m_days);
    groupLayout->addLayout(daysForm);
    layout->addWidget(group);
    layout->addStretch();

    // Without a settings object the controls below show the default values of HistoryOptions.
    if (m_system) {
        m_closedPages->setValue(m_system->GetClosedPageLimit());
        m_loaded = HistoryOptions::Load(m_system->settingsFile());
    }
    m_record->setChecked(m_loaded.record);
    m_skipSecureText->setChecked(m_loaded.skipSecureText);
    m_days->setValue(m_loaded.days);
    // Nothing is recorded without the first box, so no page text either; old
    // visits are still dropped after their days.
    m_skipSecureText->setEnabled(m_record->isChecked());
    connect(m_record, &QCheckBox::toggled, m_skipSecureText, &QWidget::setEnabled);

    addNumberField(m_closedPages);
    watch(m_record);
    watch(m_skipSecureText);
    addNumberField(m_days);
}

bool COptionPageHistoryBar::applyChanges()
{
    const std::optional<int> closedPages = m_closedPages->value();
    const std::optional<int> days = m_days->value();
    // Both numbers are checked before anything is stored, so an invalid entry in one field does
    // not let the other through.
    if (!m_system || !closedPages || !days)
        return false;
    // Stored ahead of the comparison below, which covers the history options alone and would
    // return early if just this limit had changed.
    m_system->SetClosedPageLimit(*closedPages);

    // Starting from a copy keeps the comparison with m_loaded down to the three values set here.
    HistoryOptions options = m_loaded;
    options.record = m_record->isChecked();
    options.skipSecureText = m_skipSecureText->isChecked();
    options.days = *days;
    if (options == m_loaded)
        return true;
    if (!options.Save(m_system->settingsFile()))
        return false;
    // Updated after a successful save. If saving fails, m_loaded keeps the old state, so the next
    // apply sees the difference and tries again.
    m_loaded = options;
    // Recording follows at once; the days take effect when the store next
    // drops old visits, at the next start.
    if (m_history)
        m_history->SetOptions(options);
    return true;
}
