/*
 * Lists a folder of favorites by scanning the disk and then arranging the result by a list kept in
 * the order file. The scan is the source of what exists; the stored list contributes only
 * sequence, so ListFolder works with or without one. Each stored list sits under a key derived
 * from the root and the folder's path, and an empty key means that the folder can have no order.
 * Since the key depends on the path, a rename has to change the disk first and then both the
 * parent's list and the folder's own key.
 */
#include "comfavorites.h"

#include "comsystem.h"
#include "fileops.h"
#include "privateprofile.h"
#include "profile.h"
#include "settings.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

CComFavorites *g_pComFavorites = nullptr;

namespace {

constexpr QLatin1StringView ShortcutSuffix(".url");

// Letter case is ignored, so "News.URL" counts as a shortcut just as "News.url" does.
bool IsShortcutName(const QString &fileName)
{
    return fileName.endsWith(ShortcutSuffix, Qt::CaseInsensitive);
}

// Takes off the four characters of the suffix, "News.url" giving "News"; a name without the suffix
// comes back unchanged.
QString LinkName(const QString &fileName)
{
    return IsShortcutName(fileName) ? fileName.chopped(ShortcutSuffix.size()) : fileName;
}

// The creation time in whole seconds; where the file system keeps none, the
// time of the last change of the content is the nearest there is.
qint64 CreationSeconds(const QFileInfo &info)
{
    const QDateTime born = info.birthTime();
    return (born.isValid() ? born : info.lastModified()).toSecsSinceEpoch();
}

// Carries the sort key beside the item, so that the time is read once per entry and not again in
// each comparison.
struct ScannedItem
{
    FavoritesItem item;
    qint64 created = 0;
};

// The sort has to be stable: items created within the same second compare equal and must stay in
// the order the folder was read.
void SortByCreation(QList<ScannedItem> &items)
{
    std::stable_sort(items.begin(), items.end(),
                     [](const ScannedItem &a, const ScannedItem &b) { return a.created < b.created; });
}

} // namespace

CComFavorites::CComFavorites(const QString &rootPath, const QString &orderFile)
    : m_root(QDir::cleanPath(rootPath)), m_orderFile(orderFile)
{
}

bool CComFavorites::InitInstance()
{
    // A second call keeps the existing store and does not read the options again.
    if (g_pComFavorites)
        return true;
    const QString root = QDir::cleanPath(ProfilePaths::favoritesFolder());
    // The folder is made before the object, so a failure leaves g_pComFavorites null and a later
    // call can try again.
    if (!ProfilePaths::CreatePrivateFolder(root))
        return false;
    g_pComFavorites = new CComFavorites(root, ProfilePaths::profileFile(u"Favorites.ini"_s));
    g_pComFavorites->TakeShowHiddenFromSettings();
    return true;
}

void CComFavorites::ExitInstance()
{
    delete g_pComFavorites;
    // Resetting the pointer lets InitInstance build a new store afterwards.
    g_pComFavorites = nullptr;
}

void CComFavorites::TakeShowHiddenFromSettings()
{
    m_showHidden = (CComSystem::Current().GetOption(OptionFavorites) & FavoritesOption::ShowHidden);
}

// Undoes the split made by DefaultOrder: in "/f", a link "News" becomes "/f/News.url" while a
// folder "News" becomes "/f/News".
QString CComFavorites::ItemPath(const QString &folder, const FavoritesItem &item)
{
    const QString path = QDir::cleanPath(folder) + u'/' + item.name;
    return item.kind == FavoritesItem::Kind::Link ? path + ShortcutSuffix : path;
}

std::optional<QString> CComFavorites::FreeFolderPath(const QString &parent, const QString &baseName)
{
    const QString base = QDir::cleanPath(parent) + u'/' + baseName;
    for (int number = 1;; ++number) {
        const QString path = number == 1 ? base : u"%1 (%2)"_s.arg(base).arg(number);
        // The length is tested before the disk, so even a free name is refused when too long. If a
        // base of 255 characters is taken, adding " (2)" makes 259 and the result is nullopt; a
        // base of 254 gives 258, which still fits.
        if (path.size() >= MaxFolderPathLength)
            return std::nullopt;
        if (!ExistsOrIsLink(path))
            return path;
    }
}

std::optional<QString> CComFavorites::FreeShortcutPath(const QString &folder, const QString &title)
{
    const QString base = QDir::cleanPath(folder) + u'/' + title;
    if (!ExistsOrIsLink(base + ShortcutSuffix))
        return base + ShortcutSuffix;
    // Numbering starts at 1 here, unlike the folder names, whose first numbered form is "(2)".
    // With the plain title, at most 256 names are tried.
    for (int number = 1; number <= 255; ++number) {
        const QString path = u"%1 (%2)"_s.arg(base).arg(number) + ShortcutSuffix;
        if (!ExistsOrIsLink(path))
            return path;
    }
    return std::nullopt;
}

QList<FavoritesItem> CComFavorites::DefaultOrder(const QString &folder) const
{
    const QStringList hiddenNames = HiddenNames(folder);
    QList<ScannedItem> folders;
    QList<ScannedItem> links;
    // Hidden entries are requested regardless of m_showHidden, because the hidden mark is worked
    // out below from the name and the folder's list. Unsorted keeps the reading order that the
    // stable sorts fall back on.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        const QString fileName = entry.fileName();
        const bool isFolder = entry.isDir();
        // A symbolic link counts as what it points to. One whose target is gone is neither a
        // folder nor a file, so it is passed over, as is any file without the shortcut suffix.
        if (!isFolder && !(entry.isFile() && IsShortcutName(fileName)))
            continue;
        // The comparison uses the full file name, so a link is hidden by an entry "News.url", not
        // by "News".
        const bool hidden = fileName.startsWith(u'.') || hiddenNames.contains(fileName);
        if (hidden && !m_showHidden)
            continue;
        ScannedItem scanned;
        scanned.item.kind = isFolder ? FavoritesItem::Kind::Folder : FavoritesItem::Kind::Link;
        scanned.item.name = isFolder ? fileName : LinkName(fileName);
        scanned.item.hidden = hidden;
        scanned.created = CreationSeconds(entry);
        (isFolder ? folders : links).append(scanned);
    }
    SortByCreation(folders);
    SortByCreation(links);
    QList<FavoritesItem> result;
    for (const QList<ScannedItem> *sequence : {&folders, &links}) {
        for (const ScannedItem &scanned : *sequence)
            result.append(scanned.item);
    }
    return result;
}

QList<FavoritesItem> CComFavorites::ListFolder(const QString &folder) const
{
    const QString list = ReadOrder(folder);
    // The scan is needed even when a list is stored, because the list is applied to the items
    // found here.
    const QList<FavoritesItem> defaultOrder = DefaultOrder(folder);
    return list.isEmpty() ? defaultOrder : FavoritesOrder::Apply(defaultOrder, list);
}

QString CComFavorites::OrderKey(const QString &folder) const
{
    return FavoritesOrder::KeyOf(m_root, folder);
}

QString CComFavorites::ReadOrder(const QString &folder) const
{
    const QString key = OrderKey(folder);
    if (key.isEmpty())
        return QString();
    // Two reads: the first, limited to 8, yields the declared length, and the second uses that
    // length as its limit. A negative length means there is no usable list.
    const QString section = FavoritesOrder::SectionOf(m_root);
    // The prefix first: it says how much there is to read.
    const int length = FavoritesOrder::DeclaredLength(ReadSettingString(section, key, QString(), m_orderFile, 8));
    if (length < 0)
        return QString();
    // The first nine characters are the prefix, so a value no longer than that yields an empty
    // list, which ListFolder treats as no order.
    return ReadSettingString(section, key, QString(), m_orderFile, length).mid(9);
}

void CComFavorites::WriteOrder(const QString &folder, const QString &list)
{
    const QString key = OrderKey(folder);
    // An empty list leaves a stored order untouched; RemoveOrder is what drops one.
    if (list.isEmpty() || key.isEmpty())
        return;
    WriteSetting(FavoritesOrder::SectionOf(m_root), key, FavoritesOrder::EncodeValue(list), m_orderFile);
}

// Reads the section once, changes it in memory and writes it once. If a folder occurs twice in
// lists, the later list wins, since the search also finds entries appended earlier in the loop.
void CComFavorites::WriteOrders(const QList<std::pair<QString, QString>> &lists)
{
    const QString section = FavoritesOrder::SectionOf(m_root);
    // The section as it is, with the new lists in place or added at its end.
    QList<std::pair<QString, QString>> entries;
    for (const QString &key : PrivateProfile::keyNames(m_orderFile, section))
        entries.append({key, PrivateProfile::readString(m_orderFile, section, key, QString(), 1 << 26)});
    bool changed = false;
    for (const auto &[folder, list] : lists) {
        const QString key = OrderKey(folder);
        if (list.isEmpty() || key.isEmpty())
            continue;
        const QString value = FavoritesOrder::EncodeValue(list);
        // Keys are matched without regard to letter case, so a folder whose key differs only in
        // case replaces its entry and does not gain a second one.
        auto it = std::find_if(entries.begin(), entries.end(), [&key](const std::pair<QString, QString> &entry) {
            return entry.first.compare(key, Qt::CaseInsensitive) == 0;
        });
        if (it == entries.end())
            entries.append({key, value});
        else
            it->second = value;
        changed = true;
    }
    // When all pairs were skipped, the order file is not written.
    if (changed)
        WriteSettingSection(section, entries, m_orderFile);
}

// Tells only that the key is present. ReadOrder can still return an empty list for it when the
// stored value has no valid length.
bool CComFavorites::HasOrder(const QString &folder) const
{
    const QString key = OrderKey(folder);
    return !key.isEmpty() && PrivateProfile::contains(m_orderFile, FavoritesOrder::SectionOf(m_root), key);
}

void CComFavorites::MoveOrder(const QString &oldFolder, const QString &newFolder)
{
    const QString oldKey = OrderKey(oldFolder);
    const QString newKey = OrderKey(newFolder);
    // Keys that differ only in letter case count as one here. Going on would write the value and
    // then remove that same entry.
    if (!HasOrder(oldFolder) || newKey.isEmpty() || oldKey.compare(newKey, Qt::CaseInsensitive) == 0)
        return;
    const QString section = FavoritesOrder::SectionOf(m_root);
    // The value as stored, whatever it holds.
    const QString value = PrivateProfile::readString(m_orderFile, section, oldKey, QString(), 1 << 24);
    // The old entry goes only after the new one is written, so a failed write leaves the order
    // under its old key.
    if (WriteSetting(section, newKey, value, m_orderFile))
        WriteSetting(section, oldKey, std::nullopt, m_orderFile);
}

void CComFavorites::RemoveOrder(const QString &folder)
{
    if (HasOrder(folder))
        WriteSetting(FavoritesOrder::SectionOf(m_root), OrderKey(folder), std::nullopt, m_orderFile);
}

std::optional<QString> CComFavorites::ReadAddress(const QString &shortcutFile) const
{
    const QString address = ReadShortcutUrl(shortcutFile);
    if (address.isEmpty())
        return std::nullopt;
    return address;
}

// The disk is renamed first and the order file follows, so a refused or failed rename leaves the
// orders as they were. Once the disk rename has succeeded the result is Renamed, whether or not
// the order could be written.
CComFavorites::RenameResult CComFavorites::RenameItem(const QString &oldPath, const QString &newPath)
{
    const QFileInfo source(QDir::cleanPath(oldPath));
    const QFileInfo target(QDir::cleanPath(newPath));
    // This must come before the existence test, which would find the item itself and report
    // NameExists.
    if (source.absoluteFilePath() == target.absoluteFilePath())
        return RenameResult::Renamed;
    // The file system's own idea of "the same name": where it ignores letter
    // case, a change of case alone is refused as well.
    if (ExistsOrIsLink(target.filePath()))
        return RenameResult::NameExists;
    // Asked before the rename, because afterwards nothing is left at the old path to ask about.
    const bool isFolder = source.isDir();
    if (!QDir().rename(source.absoluteFilePath(), target.absoluteFilePath()))
        return RenameResult::Failed;

    const QString parent = source.absolutePath();
    if (HasOrder(parent)) {
        const FavoritesItem::Kind kind = isFolder ? FavoritesItem::Kind::Folder : FavoritesItem::Kind::Link;
        const QString oldName = isFolder ? source.fileName() : LinkName(source.fileName());
        const QString newName = isFolder ? target.fileName() : LinkName(target.fileName());
        // Only the name inside the parent's list changes, which is what keeps the item's position.
        // The kind is passed along because a folder "News" and a link "News" can stand in the same
        // list.
        const QString list = ReadOrder(parent);
        const QString renamed = FavoritesOrder::Renamed(list, kind, oldName, newName);
        if (renamed != list)
            WriteOrder(parent, renamed);
    }
    if (isFolder)
        MoveOrder(source.absoluteFilePath(), target.absoluteFilePath());
    return RenameResult::Renamed;
}
