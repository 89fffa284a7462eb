/*
 * Keeps its whole state in the icon files and their times, with nothing held in memory. MarkUsed
 * sets the access time that the expiry later compares with its limit, while IsCurrent looks only
 * at the modification time. An icon that is used but never marked can therefore expire.
 */
#include "faviconcache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace FaviconCache {

QString IconFile(const QString &folder, const QString &name)
{
    return folder + u'/' + name + u".ico"_s;
}

QString TemporaryFile(const QString &folder, const QString &name)
{
    return folder + u'/' + name + u".tmp"_s;
}

bool EnsureFolder(const QString &folder)
{
    return QFileInfo(folder).isDir() || QDir().mkpath(folder);
}

bool IsCurrent(const QString &iconFile, const std::optional<QDateTime> &lastModified)
{
    if (!lastModified)
        return true;
    const QDateTime modified = QFileInfo(iconFile).lastModified();
    const QDateTime mark(QDate(1970, 1, 1), QTime(12, 0), Qt::LocalTime);
    const qint64 seconds = modified.toSecsSinceEpoch();
    return seconds == mark.toSecsSinceEpoch() || seconds == lastModified->toSecsSinceEpoch();
}

bool MarkUsed(const QString &iconFile, const QDateTime &now)
{
    QFile file(iconFile);
    // Opened because setFileTime needs an open file; read-only leaves the content alone.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.setFileTime(now, QFileDevice::FileAccessTime);
}

QDateTime LastUsed(const QString &iconFile)
{
    return QFileInfo(iconFile).lastRead();
}

int DeleteUnusedSince(const QString &folder, const QDateTime &limit)
{
    int deleted = 0;
    const QFileInfoList files = QDir(folder).entryInfoList({u"*.ico"_s}, QDir::Files | QDir::Hidden);
    for (const QFileInfo &info : files) {
        // A file that cannot be removed is not counted and does not stop the loop.
        if (info.lastRead() < limit && QFile::remove(info.filePath()))
            ++deleted;
    }
    return deleted;
}

std::optional<QString> ExpireOncePerDay(const QString &folder, int days, const QString &storedDate,
                                        const QDateTime &now)
{
    const QDate today = now.date();
    const QString todayText = today.toString(u"yyyy-MM-dd"_s);
    if (storedDate == todayText)
        return std::nullopt;
    // With days 7 on 10 March the limit is 3 March 00:00, barring a clock change between; an icon
    // last used exactly then stays.
    const QDateTime limit = QDateTime(today, QTime(0, 0), Qt::LocalTime).addSecs(-qint64(days) * 86400);
    DeleteUnusedSince(folder, limit);
    // Returned even when no icon was deleted, so the day counts as done.
    return todayText;
}

// Call only while no download is running, since the temporary file of an active one matches as
// well.
int RemoveTemporaryFiles(const QString &folder)
{
    int removed = 0;
    const QFileInfoList files = QDir(folder).entryInfoList({u"*.tmp"_s}, QDir::Files | QDir::Hidden);
    for (const QFileInfo &info : files)
        removed += QFile::remove(info.filePath()) ? 1 : 0;
    return removed;
}

} // namespace FaviconCache
