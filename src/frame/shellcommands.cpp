/*
 * Registers commands that each open one folder through the desktop. A command keeps a function
 * that returns the path, not the path itself, so the folder is looked up whenever the command
 * runs.
 */
#include "shellcommands.h"

#include "commanddispatcher.h"
#include "commandids.h"
#include "engineprofile.h"
#include "profile.h"

#include <QDesktopServices>
#include <QUrl>

#include <functional>

namespace {

// A failure of the desktop to open it is not reported.
void OpenFolder(const QString &folder)
{
    // An empty path means there is no folder to show, and the command does nothing.
    if (!folder.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void RegisterFolder(CCommandDispatcher &commands, int id, std::function<QString()> folder)
{
    commands.Register(id, [folder = std::move(folder)](int) { OpenFolder(folder()); });
}

} // namespace

void RegisterShellCommands(CCommandDispatcher &commands)
{
    RegisterFolder(commands, Cmd::OpenInstallFolder, [] { return ProfilePaths::installFolder(); });
    RegisterFolder(commands, Cmd::OpenFavoritesFolder, [] { return ProfilePaths::favoritesFolder(); });
    RegisterFolder(commands, Cmd::OpenTemporaryFilesFolder, [] { return CEngineProfile::cachePath(); });
}
