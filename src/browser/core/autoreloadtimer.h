#pragma once

// The automatic reload of one browser window: a repeating timer of the
// window's interval (seconds, 0 = off) that asks the window to reload. A
// reload through the window's own operation restarts the interval from that
// moment. Lives on the user-interface thread, owned by the window's view; the
// timer stops when it is destroyed.

#include <QObject>
#include <QTimer>

#include <chrono>
#include <optional>

inline constexpr int ReloadIntervalMin = 10;
inline constexpr int ReloadIntervalMax = 3600;
inline constexpr int ReloadIntervalDefault = 60;

inline constexpr int ToggleAutoReloadCommand = 32875;
inline constexpr int ReloadIntervalDialogCommand = 32876;
inline constexpr int CancelAllAutoReloadCommand = 32877;

// A stored AutoRefreshTimer/State outside 10-3600 reads as 60.
int ReloadIntervalSettingOrDefault(int stored);
// The dialog's OK: an integer 10-3600, else the dialog keeps the field.
bool IsReloadIntervalAccepted(int seconds);
// Command 32875: off when on, else the interval of the setting.
int ToggledReloadInterval(int current, int setting);
// After the dialog stored a new setting: the active window's new interval
// (only when its automatic reload is on), nullopt to leave it.
std::optional<int> ReloadIntervalAfterDialog(int activeInterval, int newSetting);

class AutoReloadTimer final : public QObject
{
    Q_OBJECT

public:
    // unit: the length of one "second" (tests shorten it).
    explicit AutoReloadTimer(QObject *parent = nullptr,
                             std::chrono::milliseconds unit = std::chrono::seconds(1));

    int interval() const { return m_interval; }
    bool isActive() const { return m_timer.isActive(); }
    // SetReloadInterval: stop, store, start again when seconds != 0 (negative
    // counts as 0). Emits intervalChanged for the tab and the page list.
    void SetReloadInterval(int seconds);
    // ReloadAndRestartTimer: stop, reloadRequested, start again with the
    // same interval (only when one is set).
    void ReloadAndRestart();
    // Milliseconds until the next reload; -1 when off.
    qint64 remainingMs() const;

Q_SIGNALS:
    void reloadRequested();
    void intervalChanged(int seconds);

private:
    void start();

    std::chrono::milliseconds m_unit;
    QTimer m_timer;
    int m_interval = 0;
};
