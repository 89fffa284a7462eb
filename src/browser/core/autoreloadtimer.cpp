/*
 * Checks and chooses reload intervals and runs the repeating timer that asks for the reloads. The
 * interval is stored apart from the timer, so the timer can be stopped and started again without
 * losing it.
 */
#include "autoreloadtimer.h"

#include <QtGlobal>

int ReloadIntervalSettingOrDefault(int stored)
{
    return stored < ReloadIntervalMin || stored > ReloadIntervalMax ? ReloadIntervalDefault : stored;
}

bool IsReloadIntervalAccepted(int seconds)
{
    return seconds >= ReloadIntervalMin && seconds <= ReloadIntervalMax;
}

int ToggledReloadInterval(int current, int setting)
{
    return current != 0 ? 0 : setting;
}

std::optional<int> ReloadIntervalAfterDialog(int activeInterval, int newSetting)
{
    if (activeInterval == 0)
        return std::nullopt;
    return newSetting;
}

AutoReloadTimer::AutoReloadTimer(QObject *parent, std::chrono::milliseconds unit)
    : QObject(parent)
    , m_unit(unit)
{
    // A page reload every few seconds must not drift by coarse timer slack.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &AutoReloadTimer::reloadRequested);
}

void AutoReloadTimer::start()
{
    // An interval of 60 with the default unit of one second gives 60000 ms; 0 leaves the timer
    // stopped.
    if (m_interval > 0)
        m_timer.start(m_unit * m_interval);
}

void AutoReloadTimer::SetReloadInterval(int seconds)
{
    m_timer.stop();
    m_interval = qMax(0, seconds);
    start();
    Q_EMIT intervalChanged(m_interval);
}

void AutoReloadTimer::ReloadAndRestart()
{
    m_timer.stop();
    // Emitted with the timer stopped; start() reads the interval afterwards, so a directly
    // connected slot that sets it to 0 keeps the reload off.
    Q_EMIT reloadRequested();
    start();
}

qint64 AutoReloadTimer::remainingMs() const
{
    return m_timer.isActive() ? m_timer.remainingTime() : -1;
}
