#pragma once

// An exclusive lock on a file, held while the object lives. The kernel lets
// it go when the process ends, however it ends, so a lock left by a crashed
// process needs no clean-up and no guess about whether its owner still runs.
//
// The file is written with the owner's process id for whoever looks, and is
// left in place afterwards: removing it would let a start that opened it just
// before lock a file that nobody else can find any more.
//
// Nothing is synced to disk: the lock lives in the kernel, not in the file.

#include <QString>

class InstanceLock final
{
public:
    enum class Result {
        Locked, // this object holds the lock now
        Taken, // another open of the file holds it (another process, or another object here)
        Failed, // the file cannot be opened
    };

    explicit InstanceLock(QString path);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    Result TryLock();
    bool IsLocked() const { return m_fd >= 0; }

private:
    QString m_path;
    int m_fd = -1;
};
