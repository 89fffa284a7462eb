/*
 * Turns a folder's items into the stored order text and applies such text to a fresh listing,
 * working on strings alone with no file access. Items become entries of a kind letter and a name,
 * and EncodeValue puts the length prefix before a finished list. Apply and Renamed compare whole
 * entries, letter included, so a folder and a link of the same name stay apart.
 */
#include "favoritesorder.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

constexpr int PrefixLength = 9; // eight hex digits and a tab

QChar LetterOf(FavoritesItem::Kind kind)
{
    return kind == FavoritesItem::Kind::Folder ? u'd' : u'u';
}

QString CleanFolder(const QString &path)
{
    return QDir::cleanPath(path);
}

} // namespace

QString FavoritesOrder::EntryOf(const FavoritesItem &item)
{
    return LetterOf(item.kind) + item.name;
}

QString FavoritesOrder::ListOf(const QList<FavoritesItem> &items)
{
    QString list;
    for (const FavoritesItem &item : items)
        list += EntryOf(item) + u'\t';
    return list;
}

QStringList FavoritesOrder::Entries(const QString &list)
{
    return list.split(u'\t', Qt::SkipEmptyParts);
}

QString FavoritesOrder::EncodeValue(const QString &list)
{
    // The nine prefix characters count too: "dNews" and its tab are 6 characters, so the value
    // starts with 0000000f. The list is added after arg(), so a percent sign in a name stays as it
    // is.
    return u"%1\t"_s.arg(list.size() + PrefixLength, 8, 16, QChar(u'0')) + list;
}

int FavoritesOrder::DeclaredLength(const QString &prefix)
{
    if (prefix.size() < 8)
        return -1;
    // toUInt alone would also take blanks or a leading "0x", so the characters are checked first.
    for (int i = 0; i < 8; ++i) {
        const char16_t c = prefix.at(i).unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return -1;
    }
    bool ok = false;
    const uint length = prefix.left(8).toUInt(&ok, 16);
    // A length no folder's list could reach is taken for a damaged value
    // rather than read with a buffer of that size.
    constexpr uint MaxLength = 1u << 24;
    if (!ok || length < PrefixLength || length > MaxLength)
        return -1;
    return int(length);
}

QString FavoritesOrder::SectionOf(const QString &rootPath)
{
    return QDir(CleanFolder(rootPath)).dirName();
}

QString FavoritesOrder::KeyOf(const QString &rootPath, const QString &folderPath)
{
    const QString root = CleanFolder(rootPath);
    const QString folder = CleanFolder(folderPath);
    const QString section = SectionOf(root);
    if (folder == root)
        return section;
    // The added slash keeps a neighbour such as "Favorites2" from passing as a folder below
    // "Favorites".
    if (!folder.startsWith(root + u'/'))
        return QString();
    return section + u'\\' + folder.mid(root.size() + 1).replace(u'/', u'\\');
}

QList<FavoritesItem> FavoritesOrder::Apply(const QList<FavoritesItem> &defaultOrder, const QString &list)
{
    QList<FavoritesItem> remaining = defaultOrder;
    QList<FavoritesItem> result;
    for (const QString &entry : Entries(list)) {
        for (qsizetype i = 0; i < remaining.size(); ++i) {
            if (EntryOf(remaining.at(i)).compare(entry, Qt::CaseInsensitive) == 0) {
                // Taking the item out means a repeated entry can't list it twice.
                result.append(remaining.takeAt(i));
                break;
            }
        }
    }
    return result + remaining;
}

QString FavoritesOrder::Renamed(const QString &list, FavoritesItem::Kind kind, const QString &oldName,
                                const QString &newName)
{
    const QString oldEntry = LetterOf(kind) + oldName;
    QStringList entries = Entries(list);
    for (QString &entry : entries) {
        if (entry.compare(oldEntry, Qt::CaseInsensitive) == 0) {
            entry = LetterOf(kind) + newName;
            // Entries dropped the last tab, so it is put back.
            return entries.join(u'\t') + u'\t';
        }
    }
    return list;
}
