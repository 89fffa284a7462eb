#pragma once

// Whole-file writes that never leave a truncated file behind: the bytes go
// to a temporary file that replaces the old one only when all of them were
// written. A failed write leaves the old file as it was.

#include <QByteArray>
#include <QString>

class QSaveFile;

// Opens a QSaveFile for writing in the mode that reports short writes. A
// file under the owner-only folder is written readable by its owner alone.
bool OpenAtomicFile(QSaveFile &file);
// Writes bytes to path atomically; false (old file untouched) on any failure.
bool WriteFileAtomically(const QString &path, const QByteArray &bytes);

// The folder (ending in "/") whose files hold the user's private data: every
// file written under it through the calls above gets mode 0600, whatever the
// umask or the mode of the file it replaces. Set once at start-up; empty: none.
void SetOwnerOnlyFolder(const QString &folder);
