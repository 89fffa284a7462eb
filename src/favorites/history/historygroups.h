#pragma once

// The day and week groups of the history tree: "今日", the earlier days of
// this week by weekday name, then "先週", "2 週間前", "3 週間前" and older
// weeks. Weeks start on Monday, days at local midnight.

#include <QDateTime>
#include <QList>
#include <QString>

struct HistoryGroup
{
    QString name;
    qint64 fromMs = 0; // first millisecond (UTC epoch) of the group
    qint64 toMs = 0;   // one past its last
};

namespace HistoryGroups {

// Every group from today back to (and including) the one holding oldestMs,
// newest first. Groups before the local time of oldestMs are left out.
QList<HistoryGroup> GroupsBetween(const QDateTime &now, qint64 oldestMs);
// The group holding the given time (a time after now counts as today).
HistoryGroup GroupOf(const QDateTime &now, qint64 timeMs);
// "月曜日" … "日曜日".
QString WeekdayName(int dayOfWeek);

} // namespace HistoryGroups
