#pragma once

// Bookmark files in the Netscape format that every browser imports and
// exports: nested <DL> lists of folders (<H3>) and links (<A HREF>). The
// reader is a forgiving scanner, not an HTML parser: it takes the tags it
// knows, ignores the rest, closes what the file forgets to close and never
// recurses, so hostile files (huge, deeply nested, broken) cost linear time
// and bounded depth.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

struct BookmarkNode {
    enum class Kind { Folder, Link };
    Kind kind = Kind::Folder;
    QString name;
    QString address;     // links only, exactly as in the file (never run)
    QDateTime added;     // ADD_DATE; invalid when absent
    QList<BookmarkNode> children; // folders only, in file order
};

namespace BookmarkFile {

// Folders nested deeper than this are read into the deepest one allowed.
inline constexpr int MaxDepth = 64;

// The top folder (its name is the file's <H1>, or empty) holding the file's
// items. Text is decoded by the file's byte-order mark, its META charset,
// UTF-8 validity, then detection.
BookmarkNode Parse(const QByteArray &bytes);

// The whole file for a tree: UTF-8, every text escaped, ADD_DATE in seconds
// since 1970 where known.
QByteArray Write(const BookmarkNode &root);

// The text of a bookmark file's bytes (exposed for the tests).
QString Decode(const QByteArray &bytes);

} // namespace BookmarkFile
