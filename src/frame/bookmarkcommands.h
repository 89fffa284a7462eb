#pragma once

// Command 32786: the import and export of favorites as a bookmark file.

class CCommandDispatcher;
class QWidget;

// owner must outlive commands.
void RegisterBookmarkCommands(CCommandDispatcher &commands, QWidget *owner);
