/*
 * Turns a link list into tagged text lines and back. Read hands the whole file to Parse, and Write
 * hands the result of Format to the atomic writer, so the format itself is handled without
 * touching a file.
 */
#include "linklistfile.h"

#include "atomicfile.h"
#include "textlines.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {
constexpr QStringView TitleTag = u"[Title]";
constexpr QStringView UrlTag = u"[URL]";
} // namespace

LinkList LinkListFile::Parse(const QByteArray &bytes)
{
    LinkList list;
    bool haveTitle = false;
    bool haveUrl = false;
    for (const QString &line : TextLines::Decode(bytes)) {
        // The tags count at the start of any line, in either order. A repeated tag fails the flag
        // test and falls through to the address branch.
        if (!haveTitle && line.startsWith(TitleTag)) {
            list.title = line.mid(TitleTag.size());
            haveTitle = true;
        } else if (!haveUrl && line.startsWith(UrlTag)) {
            list.sourceAddress = line.mid(UrlTag.size());
            haveUrl = true;
        } else if (!line.isEmpty()) {
            list.addresses.append(line);
        }
    }
    return list;
}

QByteArray LinkListFile::Format(const LinkList &list)
{
    QStringList lines;
    lines.reserve(list.addresses.size() + 2);
    // Both tag lines are written even when their values are empty. Parse has then seen both tags
    // before the first address, so an address that itself begins with "[URL]" comes back as an
    // address.
    lines.append(TitleTag.toString() + list.title);
    lines.append(UrlTag.toString() + list.sourceAddress);
    for (const QString &address : list.addresses) {
        if (!address.isEmpty())
            lines.append(address);
    }
    return TextLines::Encode(lines);
}

bool LinkListFile::Read(const QString &path, LinkList &list)
{
    QFile in(path);
    // On failure the caller's list is left as it was.
    if (!in.open(QIODevice::ReadOnly))
        return false;
    list = Parse(in.readAll());
    return true;
}

bool LinkListFile::Write(const QString &path, const LinkList &list)
{
    return WriteFileAtomically(path, Format(list));
}
