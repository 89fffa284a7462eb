#include "profile.h"

#include "applog.h"
#include "atomicfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// Written once at start-up on the user-interface thread, read-only afterwards
// (workers that start later may read them).
struct Paths
{
    QString install;
    QString profile;
    bool singleAccount = false;
};

Paths &paths()
{
    static Paths p;
    return p;
}

QString withTrailingSlash(QString folder)
{
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

// The folder of the program file. Without an application object (tools,
// early start-up) the kernel's link to the running executable tells it.
QString runningProgramFolder()
{
    if (QCoreApplication::instance())
        return withTrailingSlash(QCoreApplication::applicationDirPath());
    const QFileInfo exe(u"/proc/self/exe"_s);
    return withTrailingSlash(QFileInfo(exe.symLinkTarget()).absolutePath());
}

// The per-user data folder. Formed from the generic data location rather than
// AppDataLocation so that it is "Brambleway" whatever organisation and
// application names the process carries (and works without an application
// object, where QStandardPaths applies the XDG_DATA_HOME rule itself).
QString perUserDataFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return QString();
    return withTrailingSlash(base) + u"Brambleway/"_s;
}

constexpr QFileDevice::Permissions OwnerOnlyFolder
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions OwnerBits
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser
    | QFileDevice::WriteUser | QFileDevice::ExeUser;

// The profile holds typed addresses and closed pages: a folder made by an
// older version, or by hand, loses what other users could read. Its files
// are tightened too; the folders inside are out of reach once it is.
void tightenProfileFolder(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.isDir() || info.isSymLink())
        return;
    if ((info.permissions() & ~OwnerBits) != 0)
        QFile::setPermissions(folder, OwnerOnlyFolder);
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &file : files) {
        const QFileDevice::Permissions permissions = file.permissions();
        if ((permissions & ~OwnerBits) != 0)
            QFile::setPermissions(file.absoluteFilePath(), permissions & OwnerBits);
    }
}

} // namespace

bool ProfilePaths::CreatePrivateFolder(const QString &folder)
{
    const QString cleaned = QDir::cleanPath(folder);
    if (QFileInfo(cleaned).isDir())
        return true;
    const QString parent = QFileInfo(cleaned).path();
    if (parent == cleaned || !CreatePrivateFolder(parent))
        return false;
    return QDir().mkdir(cleaned, OwnerOnlyFolder) || QFileInfo(cleaned).isDir();
}

bool ProfilePaths::SetInitPath()
{
    // The current folder stays the one the user started the program in:
    // relative paths on the command line name files there. Every file of the
    // program is addressed by a full path, so nothing depends on it.
    const QString install = runningProgramFolder();
    return SetInitPathFor(install, perUserDataFolder());
}

bool ProfilePaths::SetInitPathFor(const QString &installFolder, const QString &perUserFolder)
{
    Paths &p = paths();
    p.install = withTrailingSlash(installFolder);
    // Only a file counts as the marker; its content is never read.
    p.singleAccount = QFileInfo(p.install + u"SingleAccount.ini"_s).isFile();
    if (p.singleAccount) {
        p.profile = p.install + u"+Profile+/"_s;
        if (!CreatePrivateFolder(p.profile))
            return false;
        tightenProfileFolder(p.profile);
        SetOwnerOnlyFolder(p.profile);
        return QFileInfo(p.profile).isDir();
    }
    if (perUserFolder.isEmpty()) {
        p.profile.clear();
        SetOwnerOnlyFolder(QString());
        return false;
    }
    // Created by the first settings write, not here. That write makes one
    // level only, so the data folder that holds it (~/.local/share, missing
    // on a new account) is made now; without it no setting could be saved.
    p.profile = withTrailingSlash(perUserFolder);
    const QString dataFolder = QFileInfo(QDir::cleanPath(p.profile)).path();
    if (!CreatePrivateFolder(dataFolder))
        qCWarning(lcApp) << "cannot create" << dataFolder << "- settings will not be saved";
    tightenProfileFolder(p.profile);
    SetOwnerOnlyFolder(p.profile);
    return true;
}

QString ProfilePaths::installFolder()
{
    return paths().install;
}

QString ProfilePaths::profileFolder()
{
    return paths().profile;
}

bool ProfilePaths::isSingleAccount()
{
    return paths().singleAccount;
}

QString ProfilePaths::profileFile(const QString &name)
{
    return paths().profile + name;
}

QString ProfilePaths::settingsFile()
{
    return profileFile(u"Brambleway.ini"_s);
}

QString ProfilePaths::resourceFile(const QString &name)
{
    return paths().install + u"+resource+/"_s + name;
}

QString ProfilePaths::favoritesFolder()
{
    return paths().profile + u"Favorites/"_s;
}
