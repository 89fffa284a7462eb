#include "favoriteswatcher.h"

#include "favoritescorelog.h"

#include <QDir>
#include <QDirIterator>
#include <QSocketNotifier>
#include <QTimerEvent>

#include <cerrno>
#include <climits>
#include <sys/inotify.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

constexpr uint32_t WatchedEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB
    | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

} // namespace

FavoritesWatcher::FavoritesWatcher(QObject *parent)
    : QObject(parent)
{
}

FavoritesWatcher::~FavoritesWatcher()
{
    Stop();
}

bool FavoritesWatcher::Start(const QString &root)
{
    Stop();
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0) {
        qCWarning(lcFavoritesCore) << "inotify unavailable:" << qt_error_string(errno);
        return false;
    }
    m_root = QDir::cleanPath(root);
    if (!WatchFolder(m_root)) {
        Stop();
        return false;
    }
    WatchTree(m_root);
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &FavoritesWatcher::ReadEvents);
    return true;
}

void FavoritesWatcher::Stop()
{
    m_quiet.stop();
    delete m_notifier;
    m_notifier = nullptr;
    // Closing ends every watch of the descriptor, but the kernel then waits
    // for its watches to be freed (some milliseconds): a helper thread waits,
    // not the user interface or the exit.
    if (m_fd >= 0) {
        try {
            std::thread([fd = m_fd] { ::close(fd); }).detach();
        } catch (const std::system_error &) {
            ::close(m_fd); // no thread to spare: wait here
        }
    }
    m_fd = -1;
    m_folders.clear();
}

bool FavoritesWatcher::WatchFolder(const QString &folder)
{
    const int wd = inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), WatchedEvents);
    if (wd < 0) {
        // Out of watches (fs.inotify.max_user_watches): the folders watched so
        // far still report.
        qCWarning(lcFavoritesCore) << "cannot watch" << folder << qt_error_string(errno);
        return false;
    }
    m_folders.insert(wd, folder);
    return true;
}

void FavoritesWatcher::WatchTree(const QString &folder)
{
    // Symbolic links are not followed: a link to a folder above would loop.
    QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    // The iterator leaves out the starting folder itself; callers watch it first.
    while (it.hasNext())
        WatchFolder(it.next());
}

void FavoritesWatcher::WatchAgain()
{
    // A folder moved out of the tree would otherwise go on reporting. Each removal queues an
    // IN_IGNORED, which ReadEvents later drops without a signal.
    for (auto it = m_folders.cbegin(); it != m_folders.cend(); ++it)
        inotify_rm_watch(m_fd, it.key());
    m_folders.clear();
    if (WatchFolder(m_root))
        WatchTree(m_root);
}

void FavoritesWatcher::ReadEvents()
{
    // Room for at least one event with the longest name; read() fails when the next event doesn't
    // fit.
    alignas(inotify_event) char buffer[4096 + sizeof(inotify_event) + NAME_MAX + 1];
    bool anyChange = false;
    bool watchAgain = false;
    for (;;) {
        const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
        if (length <= 0)
            break; // EAGAIN: all read
        for (ssize_t offset = 0; offset < length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + offset);
            offset += ssize_t(sizeof(inotify_event) + event->len);
            if (event->mask & IN_IGNORED) {
                m_folders.remove(event->wd); // its folder is gone
                continue;
            }
            if (event->mask & IN_Q_OVERFLOW) {
                // Events were lost, folders made meanwhile among them.
                anyChange = true;
                watchAgain = true;
                continue;
            }
            const QString name = event->len ? QFile::decodeName(event->name) : QString();
            // Only a rewritten ".hidden" changes what is listed; other
            // content changes (a shortcut's address) do not.
            if ((event->mask & IN_CLOSE_WRITE) && name != QLatin1StringView(".hidden"))
                continue;
            anyChange = true;
            if ((event->mask & IN_ISDIR) && (event->mask & (IN_MOVED_FROM | IN_MOVED_TO))) {
                watchAgain = true; // the watches below know the old paths
            } else if ((event->mask & IN_ISDIR) && (event->mask & IN_CREATE)) {
                const QString folder = m_folders.value(event->wd);
                if (!folder.isEmpty()) {
                    const QString created = folder + u'/' + name;
                    // Watched before it is searched: a subfolder made in between is found by the
                    // search or reported by the watch.
                    if (WatchFolder(created))
                        WatchTree(created);
                }
            }
        }
    }
    // Done once after the queue is drained, as it replaces the descriptors that queued events
    // refer to.
    if (watchAgain)
        WatchAgain();
    if (anyChange)
        m_quiet.start(QuietMs, this);
}

void FavoritesWatcher::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_quiet.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    // A QBasicTimer repeats until stopped.
    m_quiet.stop();
    Q_EMIT changed();
}
