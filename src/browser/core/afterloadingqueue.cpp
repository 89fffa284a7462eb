#include "afterloadingqueue.h"

CAfterLoadingQueue::CAfterLoadingQueue(std::function<bool()> anyLoading, QObject *parent,
                                       std::chrono::milliseconds check, std::chrono::milliseconds longestWait)
    : QObject(parent), m_anyLoading(std::move(anyLoading)), m_checkInterval(check), m_longestWait(longestWait)
{
    m_check.setSingleShot(true);
    connect(&m_check, &QTimer::timeout, this, &CAfterLoadingQueue::Check);
}

void CAfterLoadingQueue::Defer(QObject *owner, std::function<void()> task)
{
    if (m_tasks.empty())
        m_waiting.start();
    m_tasks.push_back({owner, std::move(task)});
    // The first look comes after the caller (a page's completion) returns.
    if (!m_check.isActive())
        m_check.start(0);
}

void CAfterLoadingQueue::Check()
{
    if (m_tasks.empty())
        return;
    if (!m_anyLoading() || m_waiting.elapsed() >= m_longestWait.count())
        RunAll();
    else
        m_check.start(m_checkInterval);
}

void CAfterLoadingQueue::RunAll()
{
    // A task may defer more (its page loaded again meanwhile): those wait
    // for the next turn.
    const std::vector<Task> tasks = std::exchange(m_tasks, {});
    for (const Task &task : tasks) {
        if (task.owner)
            task.run();
    }
}
