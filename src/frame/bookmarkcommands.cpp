/*
 * Binds the import/export command to a modal dialog over the global favorites object; handler and
 * update rule read the pointer at each call, not at registration.
 */
#include "bookmarkcommands.h"

#include "bookmarktransferdlg.h"
#include "commanddispatcher.h"
#include "commandids.h"
#include "comfavorites.h"

void RegisterBookmarkCommands(CCommandDispatcher &commands, QWidget *owner)
{
    commands.Register(
        Cmd::ImportExport,
        [owner](int) {
            if (!g_pComFavorites)
                return;
            CBookmarkTransferDlg dialog(*g_pComFavorites, owner);
            dialog.exec();
        },
        [](int) { return CCommandDispatcher::Enabled(g_pComFavorites != nullptr); });
}
