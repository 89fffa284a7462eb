#pragma once

// The site icon cache folder ("favicon" in the profile): "<name>.ico" files,
// "<name>.tmp" while one is downloaded. The time of last use of an icon is
// its file's access time, set explicitly whenever the icon is written or
// loaded (Linux file systems keep no creation time, and an explicit time is
// kept whatever the mount's atime policy is); the modification time is the
// server's Last-Modified time.

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace FaviconCache {

QString IconFile(const QString &folder, const QString &name);
QString TemporaryFile(const QString &folder, const QString &name);

// Creates the folder when missing; true when it exists afterwards.
bool EnsureFolder(const QString &folder);

// Is the cached file current for a response with this Last-Modified time?
// Without one it is; with one when the file's modification time equals it
// (whole seconds), or is the mark 1970-01-01 12:00:00 local time.
bool IsCurrent(const QString &iconFile, const std::optional<QDateTime> &lastModified);

// Records that the icon was used now.
bool MarkUsed(const QString &iconFile, const QDateTime &now = QDateTime::currentDateTime());
QDateTime LastUsed(const QString &iconFile);

// Deletes every "*.ico" whose last use is before limit; returns how many.
int DeleteUnusedSince(const QString &folder, const QDateTime &limit);
// The expiry at exit: runs at most once per calendar day. storedDate is the
// value of "Favicon"/"Date" ("%Y-%m-%d"); when it is not today's date the
// icons not used for days days before today 00:00 are deleted and today's
// text is returned (to be stored); nullopt when nothing was due.
std::optional<QString> ExpireOncePerDay(const QString &folder, int days, const QString &storedDate,
                                        const QDateTime &now = QDateTime::currentDateTime());

// Removes the "*.tmp" files a crash left behind (they would keep their icon
// from ever being fetched again); returns how many.
int RemoveTemporaryFiles(const QString &folder);

} // namespace FaviconCache
