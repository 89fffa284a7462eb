#pragma once

// Whole-file writes that never leave a truncated file behind: the bytes go
// to a temporary file that replaces the old one only when all of them were
// written. A failed write leaves the old file as it was.

#include <QByteArray>
#include <QString>

class QSaveFile;

// Opens a QSaveFile for writing in the mode that reports short writes.
bool OpenAtomicFile(QSaveFile &file);
// Writes bytes to path atomically; false (old file untouched) on any failure.
bool WriteFileAtomically(const QString &path, const QByteArray &bytes);
