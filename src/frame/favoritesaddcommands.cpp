/*
 * Connects the favorites commands of the main window to their dialogs. The command for the active
 * page and a script's request both end in AddFavorite(), which shows the dialog and writes the
 * shortcut. The commands for adding the open pages and for organising run dialogs of their own.
 * The three commands are enabled while the favorites store exists, and the two that add pages also
 * need an active window.
 */
#include "favoritesaddcommands.h"

#include "commanddispatcher.h"
#include "commandids.h"
#include "comfavorites.h"
#include "comimagelist.h"
#include "favoritesadddlg.h"
#include "favoritesaddrules.h"
#include "favoritesorganizedlg.h"
#include "fileopsui.h"
#include "mainframe.h"
#include "webexternal.h"
#include "webframe.h"
#include "windowmanager.h"

#include <QPointer>

// The title is cleaned before the dialog shows it, but what gets written is the title, address and
// path as the user left them. A failed write also gives false, because the result of
// WriteShortcutUrl() is passed on.
bool AddFavorite(CMainFrame &frame, const QString &title, const QString &address)
{
    if (!g_pComFavorites || address.isEmpty())
        return false;
    CFavoritesAddDlg dialog(*g_pComFavorites, g_pComImageList, FavoritesAdd::CleanTitle(title), address, &frame);
    if (!dialog.IsReady() || dialog.exec() != QDialog::Accepted)
        return false;
    return WriteShortcutUrl(dialog.Title(), dialog.Address(), dialog.ShortcutPath(), &frame);
}

void RegisterFavoritesAddCommands(CCommandDispatcher &commands, CMainFrame &frame)
{
    // Looks the window up at the time of the call, since the active window changes and the manager
    // may be absent.
    auto activeWindow = [&frame]() -> CWebFrame * {
        return frame.windowManager() ? frame.windowManager()->ActiveWindow() : nullptr;
    };
    commands.Register(
        Cmd::AddFavorite,
        [&frame, activeWindow](int) {
            if (CWebFrame *window = activeWindow())
                AddFavorite(frame, window->GetDocumentTitle(), window->GetLocationUrl());
        },
        [activeWindow](int) { return CCommandDispatcher::Enabled(g_pComFavorites && activeWindow()); });
    commands.Register(
        Cmd::AddAllFavorites,
        [&frame](int) {
            if (!g_pComFavorites || !frame.windowManager())
                return;
            // Titles and addresses are copied before the dialog opens, so the list does not depend
            // on the windows staying open while it runs.
            QList<OpenPage> pages;
            for (CWebFrame *window : frame.windowManager()->OrderedWindows())
                pages.append({window->GetDocumentTitle(), window->GetLocationUrl()});
            CFavoritesAddAllPageDlg dialog(*g_pComFavorites, g_pComImageList, pages, &frame);
            if (dialog.IsReady())
                dialog.exec();
        },
        [activeWindow](int) { return CCommandDispatcher::Enabled(g_pComFavorites && activeWindow()); });

    commands.Register(
        Cmd::OrganizeFavorites,
        [&frame](int) {
            if (!g_pComFavorites)
                return;
            CFavoritesOrganizeDlg dialog(*g_pComFavorites, g_pComImageList, &frame);
            // Changes made elsewhere meanwhile reach its tree too.
            frame.SetOrganizeTree(dialog.tree());
            dialog.exec();
            // The dialog is a local object, so the frame has to let go of its tree before this
            // scope ends.
            frame.SetOrganizeTree(nullptr);
        },
        [](int) { return CCommandDispatcher::Enabled(g_pComFavorites != nullptr); });

    // A page's script asks; one dialog at a time, and none while closing.
    QPointer<CMainFrame> guarded(&frame);
    QObject::connect(CWebExternal::Instance(), &CWebExternal::addFavoriteRequested, &frame,
                     [guarded](const QString &address, const QString &title) {
                         // The dialog runs an event loop of its own, in which a script can ask
                         // again. The flag is shared by all calls of this handler, so a second
                         // request is dropped, not queued.
                         static bool asking = false;
                         if (!guarded || asking)
                             return;
                         asking = true;
                         AddFavorite(*guarded, title, address);
                         asking = false;
                     });
}
