#pragma once

// The file operations that ask or tell the user something, over the
// window-free ones of fileops.h, and the desktop's shell (open, properties).

#include <QString>
#include <QStringList>

class QFrame;
class QWidget;

// Writes the address of an Internet shortcut; on failure shows 38011 with the
// title (and the system's reason when known) and answers false.
bool WriteShortcutUrl(const QString &title, const QString &address, const QString &file,
                      QWidget *owner = nullptr);

// Copies or moves the paths into the folder. Unless noConfirmation, a file
// that exists in the target is replaced only when the user says so (38941:
// yes replaces, no skips it, cancel stops everything).
bool CopyOrMoveFiles(QWidget *owner, const QStringList &paths, const QString &targetFolder,
                     bool move, bool noConfirmation);

// Opens the file, folder or address with the desktop's handler for it (verb
// "open", the default) or shows its properties (verb "properties"). Other
// verbs are not available here and fail.
bool RunShell(QWidget *owner, const QString &file, const QString &verb = QString());
// A small window with the name, kind, place, size and time of the file (and
// the address of an Internet shortcut). Closes itself.
void ShowProperties(QWidget *owner, const QString &file);

// Views inside the main window draw no sunken edge of their own: the style
// draws the frame around them (a themed application in Windows terms).
void SetClientEdge(QFrame *frame);
