#pragma once

// The time the history store stamps visits with and groups them by. Tests
// inject their own; the program uses the local wall clock.

#include <QDateTime>

#include <functional>

using HistoryClock = std::function<QDateTime()>;

inline HistoryClock SystemHistoryClock()
{
    return [] { return QDateTime::currentDateTime(); };
}
