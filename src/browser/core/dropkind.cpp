/*
 * Sorts a drop by the data it carries and takes out the text, link or file paths. ClassifyDrop
 * only names the kind; the extracting functions look at the data again by themselves and answer a
 * null pointer with an empty result.
 */
#include "dropkind.h"

#include "filenames.h"

#include <QMimeData>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {
bool HasLocalFiles(const QMimeData *data)
{
    const QList<QUrl> urls = data->urls();
    // The first address speaks for the whole list: a web link followed by a file counts as a link.
    return !urls.isEmpty() && urls.constFirst().isLocalFile();
}
} // namespace

DropKind ClassifyDrop(const QMimeData *data)
{
    if (!data)
        return DropKind::None;
    // An image from a page carries its picture besides its address.
    if (data->hasImage() && data->hasUrls() && !HasLocalFiles(data))
        return DropKind::Image;
    // With both formats present, the one listed first wins: text/plain with some text before
    // text/uri-list makes a text drop.
    for (const QString &format : data->formats()) {
        if (format == u"text/uri-list"_s && data->hasUrls())
            return HasLocalFiles(data) ? DropKind::Files : DropKind::Link;
        if (format.startsWith(u"text/plain"_s) && !data->text().isEmpty())
            return DropKind::Text;
    }
    return DropKind::None;
}

int DropKindTextId(DropKind kind)
{
    switch (kind) {
    case DropKind::Text:
        return 37036;
    case DropKind::Link:
        return 37037;
    case DropKind::Image:
        return 37038;
    case DropKind::Files:
        return 37039;
    case DropKind::None:
        break;
    }
    return 0;
}

QString DroppedText(const QMimeData *data)
{
    QString text = data ? data->text() : QString();
    text.remove(u"\r\n"_s);
    text.remove(u'\n');
    return text;
}

QString DroppedLink(const QMimeData *data)
{
    if (!data)
        return QString();
    for (const QUrl &url : data->urls()) {
        if (url.isValid() && !url.isLocalFile())
            return url.toString();
    }
    return DroppedText(data).trimmed();
}

QStringList DroppedFiles(const QMimeData *data)
{
    QStringList files;
    if (!data)
        return files;
    for (const QUrl &url : data->urls()) {
        // Empty for an address that is not a local file, so web links in a mixed drop are skipped.
        const QString path = url.toLocalFile();
        if (!path.isEmpty())
            files.append(path);
    }
    return files;
}

ImageFileName ProposedImageName(const QString &address)
{
    const QUrl url(address);
    QString name = url.fileName();
    // An address ending in "/" has no last part; the host name stands in.
    if (name.isEmpty())
        name = url.host();
    name = CleanFileName(StripCopyNumber(name));
    const qsizetype dot = name.lastIndexOf(u'.');
    // The name keeps its extension: "a.tar.gz" gives "gz" beside the full name.
    return {name, dot < 0 ? QString() : name.mid(dot + 1)};
}
