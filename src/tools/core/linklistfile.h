#pragma once

// The link list file (".bwe"): "[Title]" and the source page's title,
// "[URL]" and its address, then one address per line. Written as UTF-8 with
// CR LF line ends; a file that is not valid UTF-8 is read as CP932, so lists
// made on Japanese Windows open as they are.

#include <QByteArray>
#include <QString>
#include <QStringList>

struct LinkList {
    QString title;
    QString sourceAddress;
    QStringList addresses; // in file order; empty lines dropped
};

namespace LinkListFile {
// Only the first "[Title]" and "[URL]" lines count; any further one is an
// address like every other line.
LinkList Parse(const QByteArray &bytes);
QByteArray Format(const LinkList &list);

// Reads a file; nullopt-like false when it cannot be opened.
bool Read(const QString &path, LinkList &list);
// Writes atomically; false when the file cannot be written.
bool Write(const QString &path, const LinkList &list);
} // namespace LinkListFile
