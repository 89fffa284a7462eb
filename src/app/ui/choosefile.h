#pragma once

// The open and save dialog that remembers the folder last used per purpose in
// "Directories.ini" (section = purpose, key "Path", the folder without a
// trailing "/"); the user's documents folder the first time.

#include <QString>

#include <optional>

class QWidget;

class QFileDialog;

// What the user chose: the path and the name filter it was chosen under
// (one of the filter's entries, as given).
struct ChosenFile
{
    QString path;
    QString nameFilter;
};

// filter: Qt name filters ("リンクリスト (*.bwe);;すべてのファイル (*)").
// proposedName is cleaned of the characters file names cannot hold. A name
// typed without an extension gets the extension of the chosen filter (the
// default extension under the first one) inside the dialog, so that its
// overwrite question is asked of the real name; the folder of the answer
// is remembered.
std::optional<QString> ChooseFile(QWidget *owner, bool open, const QString &defaultExtension,
                                  const QString &filter, const QString &purpose,
                                  const QString &proposedName);
// The same, telling the chosen filter too.
std::optional<ChosenFile> ChooseFileWithFilter(QWidget *owner, bool open, const QString &defaultExtension,
                                               const QString &filter, const QString &purpose,
                                               const QString &proposedName);
// Sets the dialog up as the two above do (the program's own dialog, not the
// desktop's: only that one asks about overwriting after the extension is
// added).
void PrepareChooseFileDialog(QFileDialog &dialog, bool open, const QString &defaultExtension,
                             const QString &filter, const QString &purpose, const QString &proposedName);
// The extension a name filter stands for: preferred when one of its
// patterns is "*." + preferred, else that of its first plain pattern ("Web
// (*.htm *.html)" gives "htm"); empty when it has none ("すべてのファイル (*)").
QString NameFilterExtension(const QString &nameFilter, const QString &preferred = QString());

// The chosen path with "." + extension appended unless it already ends so
// (letter case aside); an empty extension appends nothing.
QString CompleteChosenPath(const QString &path, const QString &defaultExtension);

// The folder the dialog starts in: the purpose's stored folder, else the
// documents folder (created when missing).
QString ChooseFileStartFolder(const QString &purpose);
// Remembers the folder part of the chosen path (up to its last "/").
bool StoreChosenFolder(const QString &purpose, const QString &chosenPath);
