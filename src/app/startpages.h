#pragma once

// The secondary start pages: the pages that open, each in a new window, after
// the home page when the program starts with its home pages. Kept in the main
// settings file, section "SecondaryStartPages", one page per key "Index%04d"
// from "Index0000" on, in opening order; the list ends at the first missing
// key. The engine options dialog edits them.

#include <QString>
#include <QStringList>

namespace SecondaryStartPages {

// The stored pages in order, blank entries left out.
QStringList Read(const QString &settingsFile);
// Replaces the stored list (an empty list removes the section).
bool Write(const QString &settingsFile, const QStringList &pages);

} // namespace SecondaryStartPages
