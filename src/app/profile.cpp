#include "profile.h"

#include "applog.h"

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

// Creates the folder and any missing folders above it, each private to the
// user, as the XDG base-directory rule asks of a data folder.
bool createPrivateFolderChain(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return true;
    const QString parent = QFileInfo(folder).path();
    if (parent == folder || !createPrivateFolderChain(parent))
        return false;
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    return QDir().mkdir(folder, owner) || QFileInfo(folder).isDir();
}

} // namespace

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
        if (!QDir().mkpath(p.profile))
            return false;
        return QFileInfo(p.profile).isDir();
    }
    if (perUserFolder.isEmpty()) {
        p.profile.clear();
        return false;
    }
    // Created by the first settings write, not here. That write makes one
    // level only, so the data folder that holds it (~/.local/share, missing
    // on a new account) is made now; without it no setting could be saved.
    p.profile = withTrailingSlash(perUserFolder);
    const QString dataFolder = QFileInfo(QDir::cleanPath(p.profile)).path();
    if (!createPrivateFolderChain(dataFolder))
        qCWarning(lcApp) << "cannot create" << dataFolder << "- settings will not be saved";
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
