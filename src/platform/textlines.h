#pragma once

// Plain text files that are not INI files (bar histories, link lists): one
// entry per line, written as UTF-8 with CR LF line ends, read as UTF-8 or,
// when the bytes are not valid UTF-8, as CP932 (a file brought over from
// Japanese Windows). A byte-order mark is honoured when present.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace TextLines {
// Every line, in order, with its line end (LF or CR LF) removed; empty lines
// stay. A final line end does not make an extra empty line.
QStringList Decode(QByteArrayView bytes);
// Each line followed by CR LF. A line break inside a line becomes a blank,
// so that the line reads back as one.
QByteArray Encode(const QStringList &lines);
} // namespace TextLines
