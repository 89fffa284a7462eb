/*
 * Loads and saves the history settings as integers in one section of the settings file, with flags
 * stored as 1 or 0.
 */
#include "historyoptions.h"

#include "settings.h"

using namespace Qt::StringLiterals;

namespace {
const QString Section = u"History"_s;
const QString RecordKey = u"Record"_s;
const QString SkipSecureKey = u"SkipSecureText"_s;
const QString DaysKey = u"Days"_s;
} // namespace

HistoryOptions HistoryOptions::Load(const QString &settingsFile)
{
    HistoryOptions o;
    o.record = ReadSettingInt(Section, RecordKey, DefaultRecord ? 1 : 0, settingsFile) != 0;
    o.skipSecureText = ReadSettingInt(Section, SkipSecureKey, DefaultSkipSecureText ? 1 : 0, settingsFile) != 0;
    const qint64 days = ReadSettingInt(Section, DaysKey, DefaultDays, settingsFile);
    // Checked as 64 bits before narrowing; 0 or 1000 gives 90, not the nearest limit.
    o.days = (days < MinDays || days > MaxDays) ? DefaultDays : int(days);
    return o;
}

bool HistoryOptions::Save(const QString &settingsFile) const
{
    // Stops at the first failed write; keys written before it stay changed.
    return WriteSettingInt(Section, RecordKey, record ? 1 : 0, settingsFile)
        && WriteSettingInt(Section, SkipSecureKey, skipSecureText ? 1 : 0, settingsFile)
        && WriteSettingInt(Section, DaysKey, days, settingsFile);
}
