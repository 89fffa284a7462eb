#pragma once

// Work that a page asks for once it has loaded, beside showing itself (the
// site icon it declares, its text for the history). It waits until no page
// is loading, so that it does not hold up the pages still loading (a start
// with many pages, a page that opens others), and runs at the latest after
// a second. Tasks run in the order given; the task of an owner that is gone
// is dropped. Lives on the user-interface thread.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <vector>

class CAfterLoadingQueue final : public QObject
{
    Q_OBJECT

public:
    // anyLoading: whether a page is loading now. check: how often it is
    // asked while tasks wait; longestWait: when they run regardless.
    explicit CAfterLoadingQueue(std::function<bool()> anyLoading, QObject *parent = nullptr,
                                std::chrono::milliseconds check = std::chrono::milliseconds(50),
                                std::chrono::milliseconds longestWait = std::chrono::seconds(1));

    // Runs from the event loop: at once when no page is loading then.
    void Defer(QObject *owner, std::function<void()> task);
    bool IsEmpty() const { return m_tasks.empty(); }

private:
    struct Task
    {
        QPointer<QObject> owner;
        std::function<void()> run;
    };

    void Check();
    void RunAll();

    std::function<bool()> m_anyLoading;
    std::chrono::milliseconds m_checkInterval;
    std::chrono::milliseconds m_longestWait;
    std::vector<Task> m_tasks;
    QTimer m_check;
    QElapsedTimer m_waiting; // since the oldest task waiting
};
