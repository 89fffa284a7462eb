#pragma once

// Adding favorites from the main window: the active page (32851), every
// open page (32852), a page's own window.external.addFavorite call, and
// organising them (32853).

class CCommandDispatcher;
class CMainFrame;
class QString;

// frame must outlive commands.
void RegisterFavoritesAddCommands(CCommandDispatcher &commands, CMainFrame &frame);

// The add-favorite dialog for one page; the shortcut is written on OK.
// False when nothing was added.
bool AddFavorite(CMainFrame &frame, const QString &title, const QString &address);
