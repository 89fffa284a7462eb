#pragma once

// The open and save dialog that remembers the folder last used per purpose in
// "Directories.ini" (section = purpose, key "Path", the folder without a
// trailing "/"); the user's documents folder the first time.

#include <QString>

#include <optional>

class QWidget;

// filter: Qt name filters ("リンクリスト (*.bwe);;すべてのファイル (*)").
// proposedName is cleaned of the characters file names cannot hold. A saved
// name gets the default extension (CompleteChosenPath); the folder of the
// answer is remembered.
std::optional<QString> ChooseFile(QWidget *owner, bool open, const QString &defaultExtension,
                                  const QString &filter, const QString &purpose,
                                  const QString &proposedName);

// The chosen path with "." + extension appended unless it already ends so
// (letter case aside); an empty extension appends nothing.
QString CompleteChosenPath(const QString &path, const QString &defaultExtension);

// The folder the dialog starts in: the purpose's stored folder, else the
// documents folder (created when missing).
QString ChooseFileStartFolder(const QString &purpose);
// Remembers the folder part of the chosen path (up to its last "/").
bool StoreChosenFolder(const QString &purpose, const QString &chosenPath);
