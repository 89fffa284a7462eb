#pragma once

// What a drop on a page that the page itself refused does, by what it
// carries: text is searched, a link opens in a new window, an image dragged
// out of a page is saved, files open. The first of the data's formats that
// counts decides, in the order the drag lists them.

#include <QString>
#include <QStringList>

class QMimeData;

enum class DropKind : int {
    None = 0,
    Text = 1,  // searched in the search bar
    Link = 2,  // opened in a new window
    Image = 3, // an image dragged out of a page: saved under a chosen name
    Files = 4, // opened, each in a new window
};

DropKind ClassifyDrop(const QMimeData *data);

// The status bar's text while dragging (after "スーパードラッグ&ドロップ: ").
int DropKindTextId(DropKind kind);

// The text of a text drop with every line break removed.
QString DroppedText(const QMimeData *data);
// The address of a link drop.
QString DroppedLink(const QMimeData *data);
// The local files of a drop, in order (empty names skipped).
QStringList DroppedFiles(const QMimeData *data);

// The proposed name for a dragged image: the last part of its address, a
// copy number "[1]" before the extension removed, made a safe file name;
// the extension (without dot) separately ("" when it has none).
struct ImageFileName {
    QString name;
    QString extension;
};
ImageFileName ProposedImageName(const QString &address);
