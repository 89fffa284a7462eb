#pragma once

// The file-name rule for names the user types (new folder, rename, add a
// favorite) and the cleaning of names taken from pages. The rules are those of
// Windows file names, kept as text rules so that favorites folders stay
// usable on both systems.

#include <QString>

enum FileNameCheck : int {
    FileNameValid = 0,
    FileNameEmpty = 1,              // empty after leading blanks, or starting with "."
    FileNameForbiddenCharacter = 2, // one of \ / : , * ? " < > |
    FileNameReserved = 3,           // a device name (AUX, CON, COM1, CLOCK$, ...)
};

// The characters a file name may not hold.
inline constexpr QStringView ForbiddenFileNameCharacters = u"\\/:,*?\"<>|";

// Checks the last component of a full path ("C:\dir\name" or "/dir/name"),
// otherwise the whole text.
FileNameCheck CheckFileName(const QString &name);

// The text with every forbidden character removed.
QString CleanFileName(const QString &text);

// "name[1].htm" -> "name.htm": a one-character copy number in brackets directly
// before the last "." is removed; any other name comes back unchanged.
QString StripCopyNumber(const QString &name);
