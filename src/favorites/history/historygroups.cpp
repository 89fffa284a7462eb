/*
 * Splits time into the day and week groups of the history, in the time zone of the given now.
 * GroupsBetween walks back from today and lists the groups, while GroupOf computes the group of a
 * single time directly. Both build names and bounds with the same helpers from the same Monday, so
 * their groups agree.
 */
#include "historygroups.h"

#include <QTimeZone>

#include <limits>

using namespace Qt::StringLiterals;

namespace HistoryGroups {

namespace {

// A day's end is taken as the start of the next calendar day, not 24 hours later, so days of 23 or
// 25 hours at a clock change keep correct bounds.
qint64 StartOfDayMs(const QDate &day, const QDateTime &like)
{
    return QDateTime(day, QTime(0, 0), like.timeZone()).toMSecsSinceEpoch();
}

QString WeeksAgoName(int weeks)
{
    if (weeks == 1)
        return u"先週"_s;
    return u"%1 週間前"_s.arg(weeks);
}

} // namespace

QString WeekdayName(int dayOfWeek)
{
    static const char16_t *const names[] = {u"月曜日", u"火曜日", u"水曜日", u"木曜日",
                                            u"金曜日", u"土曜日", u"日曜日"};
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return QString();
    return QString::fromUtf16(names[dayOfWeek - 1]);
}

QList<HistoryGroup> GroupsBetween(const QDateTime &now, qint64 oldestMs)
{
    QList<HistoryGroup> groups;
    const QDate today = now.date();
    const qint64 startOfToday = StartOfDayMs(today, now);
    groups.append({u"今日"_s, startOfToday, std::numeric_limits<qint64>::max()});
    // The earlier days of this week, newest first.
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    for (QDate d = today.addDays(-1); d >= monday; d = d.addDays(-1)) {
        const qint64 from = StartOfDayMs(d, now);
        // Ends are exclusive: a day ending exactly at oldestMs does not hold it, nor does an older
        // group.
        if (StartOfDayMs(d.addDays(1), now) <= oldestMs)
            return groups;
        groups.append({WeekdayName(d.dayOfWeek()), from, StartOfDayMs(d.addDays(1), now)});
    }
    for (int weeks = 1;; ++weeks) {
        const QDate start = monday.addDays(-7 * weeks);
        const qint64 to = StartOfDayMs(start.addDays(7), now);
        if (to <= oldestMs)
            break;
        groups.append({WeeksAgoName(weeks), StartOfDayMs(start, now), to});
        if (weeks > 5300) // a hundred years: a clock far off must not loop forever
            break;
    }
    return groups;
}

HistoryGroup GroupOf(const QDateTime &now, qint64 timeMs)
{
    const QDate today = now.date();
    if (timeMs >= StartOfDayMs(today, now))
        return {u"今日"_s, StartOfDayMs(today, now), std::numeric_limits<qint64>::max()};
    const QDate day = QDateTime::fromMSecsSinceEpoch(timeMs, now.timeZone()).date();
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    if (day >= monday)
        return {WeekdayName(day.dayOfWeek()), StartOfDayMs(day, now), StartOfDayMs(day.addDays(1), now)};
    const QDate dayMonday = day.addDays(1 - day.dayOfWeek());
    // Both dates are Mondays, so the division is exact: with monday the 13th, a visit on Sunday
    // the 12th gives the 6th, 7 days, 1 week.
    const int weeks = int(dayMonday.daysTo(monday) / 7);
    return {WeeksAgoName(weeks), StartOfDayMs(dayMonday, now), StartOfDayMs(dayMonday.addDays(7), now)};
}

} // namespace HistoryGroups
