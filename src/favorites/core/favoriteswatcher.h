#pragma once

// Watches the whole favorites tree (inotify, on the user-interface thread's
// event loop): names of files and folders created, deleted or moved, changed
// attributes, and rewritten ".hidden" files. A burst of changes gives one
// changed() signal, 500 ms after the last of them. Folders created or moved
// in later are watched too; a folder moved inside the tree has the whole
// tree watched again, so that every watch knows its folder's new path.

#include <QBasicTimer>
#include <QHash>
#include <QObject>
#include <QString>

class QSocketNotifier;

class FavoritesWatcher final : public QObject
{
    Q_OBJECT

public:
    static constexpr int QuietMs = 500;

    explicit FavoritesWatcher(QObject *parent = nullptr);
    ~FavoritesWatcher() override;

    // Starts watching the tree below root; false (and nothing watched) when
    // the watch cannot be set up.
    bool Start(const QString &root);
    void Stop();
    bool IsWatching() const { return m_fd >= 0; }
    // A change has been read and its report waits for the quiet time to end.
    bool IsReportPending() const { return m_quiet.isActive(); }

Q_SIGNALS:
    void changed();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void WatchTree(const QString &folder);
    void WatchAgain();
    bool WatchFolder(const QString &folder);
    void ReadEvents();

    QString m_root;
    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
    QHash<int, QString> m_folders; // watch descriptor -> folder path
    QBasicTimer m_quiet;
};
