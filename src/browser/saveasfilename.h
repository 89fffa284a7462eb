#pragma once

// File names taken from pages (titles for Save As, the names a server or a
// page suggests for a download): what is left must be one plain name inside
// the folder it is saved in, never a path, a hidden file or "..".

#include <QString>

// The text cleaned of the characters file names may not hold (CleanFileName)
// and of control characters, without leading dots and blanks or trailing
// dots and blanks, cut to what a file name can hold (255 bytes of UTF-8,
// keeping a short extension); fallback when nothing is left.
QString SafeFileName(const QString &text, const QString &fallback);

// A suggested download name: only its last path component counts (a path in
// it is never followed), then SafeFileName with "download" as fallback.
QString SafeDownloadFileName(const QString &suggested);
