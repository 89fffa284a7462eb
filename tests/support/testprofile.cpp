/*
 * Sets up a temporary install folder, points ProfilePaths into it, and reads and writes files
 * there for tests. The constructor stops at the first step that fails and leaves isValid() false.
 * Functions that change a file behind the INI layer clear its cache, so the next read sees the
 * disk.
 */
#include "testprofile.h"

#include "privateprofile.h"
#include "profile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

TestProfile::TestProfile(bool singleAccount)
{
    QStandardPaths::setTestModeEnabled(true);
    if (!m_dir.isValid())
        return;
    const QString install = m_dir.path() + QStringLiteral("/install/");
    const QString user = m_dir.path() + QStringLiteral("/user/");
    if (!QDir().mkpath(install))
        return;
    if (singleAccount) {
        // The marker is an empty file; it is closed at the end of this block, before the paths are
        // set.
        QFile marker(install + QStringLiteral("SingleAccount.ini"));
        if (!marker.open(QIODevice::WriteOnly))
            return;
    }
    m_ok = ProfilePaths::SetInitPathFor(install, user);
}

QString TestProfile::installFolder() const
{
    return ProfilePaths::installFolder();
}

QString TestProfile::profileFolder() const
{
    return ProfilePaths::profileFolder();
}

QString TestProfile::settingsFile() const
{
    return ProfilePaths::settingsFile();
}

bool TestProfile::writeProfileFile(const QString &name, const QByteArray &bytes) const
{
    // The profile folder may not exist yet, and opening a file does not create it.
    QDir().mkpath(profileFolder());
    QFile file(profileFolder() + name);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    file.close();
    // The INI cache rechecks files only every millisecond; a test reads at once.
    PrivateProfile::clearCache();
    return written;
}

QByteArray TestProfile::readProfileFile(const QString &name) const
{
    QFile file(profileFolder() + name);
    // A missing file and an empty one both give empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool RemoveIniFile(const QString &file)
{
    // A file that was not there counts as removed.
    const bool removed = QFile::remove(file) || !QFile::exists(file);
    PrivateProfile::clearCache();
    return removed;
}
