#pragma once

// Small file operations shared by the favorites, the drag-and-drop save and
// the tools: create a parent folder, delete, rename, copy or move (folders
// recursively), delete permanently or to the trash, the hidden mark of a file
// and the Internet shortcut (".url") files. Window-free: operations that ask
// or tell the user have their window parts in app/ui (fileopsui.h).

#include <QString>
#include <QStringList>

#include <functional>

// Creates the folder part of the path (up to the last "/", one level) unless
// it exists. True when the folder exists afterwards.
bool CreateParentFolder(const QString &path);

// Deletes the file when there is one. True when no file of that name is left.
bool DeleteFileIfExists(const QString &path);

// Renames, replacing an existing target file. Renaming a file onto itself
// succeeds without touching it.
bool RenameFile(const QString &from, const QString &to);

// What to do when a file of the same name is already in the target folder.
enum class ReplaceAnswer { Replace, Skip, Abort };
using ReplaceQuestion = std::function<ReplaceAnswer(const QString &existingTarget)>;

// Copies or moves each path (files, and folders with their whole content,
// merged into a folder of the same name) into targetFolder, which is created
// when missing. Without a question an existing file is replaced. Stops at the
// first failure; true when everything was done or skipped and nothing was
// aborted.
bool CopyOrMoveFiles(const QStringList &paths, const QString &targetFolder, bool move,
                     const ReplaceQuestion &askReplace = {});

// Deletes a file or a folder with its content, permanently.
bool DeleteFiles(const QString &path);
// Moves a file or folder to the desktop's trash.
bool RecycleFiles(const QString &path);

// The hidden mark: a name starting with "." or listed in the ".hidden" file of
// its folder (the convention of the desktop file managers). SetHidden edits
// ".hidden" and answers whether the mark changed; a name starting with "."
// cannot be unhidden. A ".hidden" that cannot be read or written is reported
// (ReportException) and gives false, or -1 from IsHidden.
bool SetHidden(const QString &path, bool on);
int IsHidden(const QString &path);
// The names the folder's ".hidden" file lists, read once for a whole folder
// listing; empty when there is no such file or it cannot be read (the
// listing then hides only the names starting with "."; nothing is reported).
QStringList HiddenNames(const QString &folder);

// Something of that name is there: a file, a folder, or a symbolic link
// (also one whose target is gone).
bool ExistsOrIsLink(const QString &path);

// The address of an Internet shortcut: value "URL" of section
// "InternetShortcut", at most 2047 characters; empty when there is none.
inline constexpr int MaxShortcutUrlLength = 2047;
QString ReadShortcutUrl(const QString &file);

struct FileWriteResult
{
    bool ok = false;
    QString systemText; // on failure: the system's text for the cause, when known
};
// Writes the address of an Internet shortcut through the settings writer.
// WriteShortcutUrl (app/ui) adds the user's message on failure.
FileWriteResult WriteShortcutAddress(const QString &address, const QString &file);
// A new Internet shortcut with only its address, as the settings writer
// would make it, written in one go without waiting for the disk: for many
// shortcuts made at once (an import). Never replaces a file: false when the
// name is taken or the file cannot be written.
bool WriteNewShortcut(const QString &address, const QString &file);
