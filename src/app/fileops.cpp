/*
 * Copies, moves and deletes files and folders, edits the hidden mark kept as lines of a folder's
 * ".hidden" file, and reads and writes ".url" shortcuts. A copy or move runs through one Transfer
 * object: item() sends an entry to file() or folder(), and folder() calls item() again for its
 * content, so one false ends the whole run. Symbolic links to folders are treated as entries of
 * their own, not as the folders behind them. SetHidden() and IsHidden() both split the path with
 * hiddenTarget() and then search the list that readHiddenList() returns.
 */
#include "fileops.h"
#include "atomicfile.h"

#include "appexception.h"
#include "privateprofile.h"
#include "settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

using namespace Qt::StringLiterals;

namespace {

std::filesystem::path toFsPath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// exists() follows links and is false for one whose target is gone; the second test makes such a
// link count as a taken name.
bool existsOrIsLink(const QFileInfo &info)
{
    return info.exists() || info.isSymLink();
}

// True when both name the same file (or folder) on disk.
bool isSameFile(const QString &a, const QString &b)
{
    // The error code overload does not throw for a failed lookup: a missing file simply counts as
    // not the same.
    std::error_code ec;
    return std::filesystem::equivalent(toFsPath(a), toFsPath(b), ec) && !ec;
}

QString withoutTrailingSlash(QString path)
{
    // The length test keeps the root: "/a//" becomes "/a", but "/" stays "/".
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

bool copyOneFile(const QFileInfo &source, const QString &target);

// Renames, replacing an existing target file in one step. Across file systems
// a file is copied (the old target stays until the copy is complete) and the
// source removed. A folder's place is taken only from a file, never from
// another folder.
bool renameReplacing(const QString &from, const QString &to)
{
    std::error_code ec;
    std::filesystem::rename(toFsPath(from), toFsPath(to), ec);
    if (!ec)
        return true;
    const QFileInfo source(from);
    if (ec == std::errc::cross_device_link) {
        // A folder is not copied here; Transfer::folder() does that entry by entry when its own
        // rename fails.
        if (source.isDir() && !source.isSymLink())
            return false;
        // The order matters: the source is removed only after the copy has succeeded.
        return copyOneFile(source, to) && QFile::remove(from);
    }
    // The system reports this error when a folder is renamed over a file, so the file has to go
    // before the second try.
    if (ec == std::errc::not_a_directory && QFileInfo(to).isFile() && QFile::remove(to)) {
        std::filesystem::rename(toFsPath(from), toFsPath(to), ec);
        return !ec;
    }
    return false;
}

// A file copy that never leaves a half-written target: the old target stays
// until the new one is complete.
bool copyOneFile(const QFileInfo &source, const QString &target)
{
    // A link is copied as a link. QFile::link() does not overwrite, so the old name is removed
    // first; symLinkTarget() gives an absolute path, so a relative link becomes an absolute one.
    if (source.isSymLink()) {
        QFile::remove(target);
        return QFile::link(source.symLinkTarget(), target);
    }
    QFile in(source.absoluteFilePath());
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // The data goes to a temporary file until commit(); a return before that discards it and
    // leaves the target as it was.
    QSaveFile out(target);
    if (!OpenAtomicFile(out))
        return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        // A negative count is a read error and 0 is the end; taking both as the end would commit a
        // cut-off copy.
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (out.write(buffer, n) != n)
            return false;
    }
    if (!out.commit())
        return false;
    // Set after commit(), when the new file bears the target name. The result is not checked, so a
    // copy without the source's permissions still counts as done.
    QFile::setPermissions(target, source.permissions());
    return true;
}

class Transfer final
{
public:
    Transfer(bool move, const ReplaceQuestion &ask)
        : m_move(move)
        , m_ask(ask)
    {}

    bool aborted() const { return m_aborted; }

    bool item(const QFileInfo &source, const QString &target)
    {
        if (!existsOrIsLink(source))
            return false;
        // isDir() is also true for a link to a folder; without the second test the run would
        // descend into the linked folder.
        if (source.isDir() && !source.isSymLink())
            return folder(source, target);
        return file(source, target);
    }

private:
    bool file(const QFileInfo &source, const QString &target)
    {
        const QFileInfo existing(target);
        if (existsOrIsLink(existing)) {
            // Tested before the question, so the user is not asked about replacing a file with
            // itself.
            if (isSameFile(source.absoluteFilePath(), target))
                return m_move; // moving in place is done; a copy onto itself is not
            if (existing.isDir() && !existing.isSymLink())
                return false;
            // An empty question means Replace.
            switch (m_ask ? m_ask(target) : ReplaceAnswer::Replace) {
            case ReplaceAnswer::Replace:
                break;
            case ReplaceAnswer::Skip:
                // Skipping counts as success so that the run goes on; in a move the source stays
                // where it is.
                return true;
            case ReplaceAnswer::Abort:
                m_aborted = true;
                return false;
            }
        }
        if (m_move)
            return renameReplacing(source.absoluteFilePath(), target);
        return copyOneFile(source, target);
    }

    bool folder(const QFileInfo &source, const QString &target)
    {
        const QString from = source.absoluteFilePath();
        const QString to = QFileInfo(target).absoluteFilePath();
        if (to == from)
            return m_move; // moving in place is done; a copy onto itself is not
        // The added slash keeps siblings apart: from "/a/b", the target "/a/b/c" is refused but
        // "/a/bc" is allowed.
        if (to.startsWith(from + u'/'))
            return false; // into itself
        const QFileInfo existing(to);
        if (existsOrIsLink(existing) && !existing.isDir())
            return false;
        // With a free target name the whole folder moves in one rename. If that fails, as it does
        // between file systems, the code below makes the folder and moves its entries singly.
        if (m_move && !existsOrIsLink(existing)) {
            std::error_code ec;
            std::filesystem::rename(toFsPath(from), toFsPath(to), ec);
            if (!ec)
                return true;
        }
        if (!existing.isDir() && !QDir().mkdir(to))
            return false;
        // The list is complete before the first entry moves. Hidden and System add dot files and
        // broken links; without them a move would leave these behind and the old folder could not
        // be removed.
        const QFileInfoList entries = QDir(from).entryInfoList(
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
        for (const QFileInfo &entry : entries) {
            if (!item(entry, to + u'/' + entry.fileName()))
                return false;
        }
        if (m_move)
            QDir().rmdir(from); // stays when something in it was skipped
        return true;
    }

    bool m_move;
    // Held by reference: the question must outlive the Transfer.
    const ReplaceQuestion &m_ask;
    bool m_aborted = false;
};

// The lines of a folder's ".hidden" file; nullopt when it exists but cannot
// be read (reported when asked to).
std::optional<QStringList> readHiddenList(const QString &hiddenFile, bool report = true)
{
    QFile file(hiddenFile);
    // No file means an empty list, not a failure, so SetHidden() can start a new one.
    if (!QFileInfo::exists(hiddenFile))
        return QStringList();
    // Cleared so that an older error is not taken for the cause of this failure.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        int error = errno;
        if (error == 0 && QFileInfo(hiddenFile).isDir())
            error = EISDIR; // Qt refuses folders without a system error
        if (report)
            ReportException(AppException::fileErrorFromErrno(error, hiddenFile));
        return std::nullopt;
    }
    const QString content = QString::fromUtf8(file.readAll());
    QStringList lines = content.split(u'\n');
    // "a\nb\n" splits into "a", "b" and an empty item. Without dropping that item, each rewrite
    // would add a blank line, as writeHiddenList() ends every line with a newline.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

// A line's name, without the CR of a file written on Windows.
QString nameOfLine(const QString &line)
{
    return line.endsWith(u'\r') ? line.chopped(1) : line;
}

// Only the comparison ignores the CR; the stored line keeps it, so a rewrite does not change the
// endings of other lines.
bool lineNames(const QString &line, const QString &name)
{
    return nameOfLine(line) == name;
}

bool writeHiddenList(const QString &hiddenFile, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + '\n';
    errno = 0;
    if (!WriteFileAtomically(hiddenFile, bytes)) {
        ReportException(AppException::fileErrorFromErrno(errno, hiddenFile));
        return false;
    }
    return true;
}

struct HiddenTarget
{
    QString folder;
    QString name;
};

std::optional<HiddenTarget> hiddenTarget(const QString &path)
{
    // fileName() is empty for a path ending in a slash, so the slash goes first; "/" itself still
    // has no name and gives nullopt.
    const QFileInfo info(withoutTrailingSlash(path));
    if (!existsOrIsLink(info) || info.fileName().isEmpty())
        return std::nullopt;
    return HiddenTarget{info.absolutePath(), info.fileName()};
}

} // namespace

bool CreateParentFolder(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return true; // the current folder
    // For "/x" the part before the slash is empty, so the root is named outright; "/a/b" gives
    // "/a".
    const QString folder = slash == 0 ? u"/"_s : path.left(slash);
    if (QFileInfo(folder).isDir())
        return true;
    return QDir().mkdir(folder);
}

bool DeleteFileIfExists(const QString &path)
{
    const QFileInfo info(path);
    if (!existsOrIsLink(info))
        return true;
    if (info.isDir() && !info.isSymLink())
        return false;
    return QFile::remove(path);
}

bool RenameFile(const QString &from, const QString &to)
{
    const QFileInfo source(from);
    if (!existsOrIsLink(source))
        return false;
    // Deleting the target first would delete the source itself: the same file
    // under another spelling is only renamed (a change of letter case).
    if (isSameFile(from, to)) {
        if (QDir::cleanPath(source.absoluteFilePath())
            == QDir::cleanPath(QFileInfo(to).absoluteFilePath()))
            return true;
        std::error_code ec;
        std::filesystem::rename(toFsPath(from), toFsPath(to), ec);
        return !ec;
    }
    return renameReplacing(from, to);
}

bool CopyOrMoveFiles(const QStringList &paths, const QString &targetFolder, bool move,
                     const ReplaceQuestion &askReplace)
{
    const QString folder = withoutTrailingSlash(targetFolder);
    // An empty folder must be refused: joined with "/" and a name it would point into the root.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    Transfer transfer(move, askReplace);
    for (const QString &path : paths) {
        // Without this, "/a/b/" would have an empty file name and its target would be the target
        // folder itself.
        const QFileInfo source(withoutTrailingSlash(path));
        // Paths handled before a failure stay copied or moved; nothing is rolled back.
        if (!transfer.item(source, folder + u'/' + source.fileName()))
            return false;
    }
    return !transfer.aborted();
}

bool DeleteFiles(const QString &path)
{
    const QFileInfo info(withoutTrailingSlash(path));
    if (!existsOrIsLink(info))
        return false;
    // For a link to a folder only the link is deleted, never the content behind it.
    if (info.isDir() && !info.isSymLink())
        return QDir(info.absoluteFilePath()).removeRecursively();
    return QFile::remove(info.absoluteFilePath());
}

bool RecycleFiles(const QString &path)
{
    const QString clean = withoutTrailingSlash(path);
    if (!existsOrIsLink(QFileInfo(clean)))
        return false;
    return QFile::moveToTrash(clean);
}

bool SetHidden(const QString &path, bool on)
{
    const std::optional<HiddenTarget> target = hiddenTarget(path);
    if (!target || target->name.startsWith(u'.'))
        return false;
    const QString hiddenFile = target->folder + u"/.hidden"_s;
    std::optional<QStringList> lines = readHiddenList(hiddenFile);
    if (!lines)
        return false;
    const bool listed = std::any_of(lines->cbegin(), lines->cend(), [&](const QString &line) {
        return lineNames(line, target->name);
    });
    if (listed == on)
        return false;
    if (on) {
        lines->append(target->name);
    } else {
        // Removes every matching line, so a name listed twice does not stay hidden.
        lines->removeIf([&](const QString &line) { return lineNames(line, target->name); });
    }
    return writeHiddenList(hiddenFile, *lines);
}

QStringList HiddenNames(const QString &folder)
{
    QStringList names;
    // A blank line inside the file comes through as an empty name.
    for (const QString &line : readHiddenList(QDir::cleanPath(folder) + u"/.hidden"_s, false).value_or(QStringList()))
        names.append(nameOfLine(line));
    return names;
}

bool ExistsOrIsLink(const QString &path)
{
    return existsOrIsLink(QFileInfo(path));
}

// Three results: 1 hidden, 0 not hidden or no such entry, -1 list unreadable. As a plain
// condition, -1 would count as hidden.
int IsHidden(const QString &path)
{
    const std::optional<HiddenTarget> target = hiddenTarget(path);
    if (!target)
        return 0;
    if (target->name.startsWith(u'.'))
        return 1;
    const std::optional<QStringList> lines = readHiddenList(target->folder + u"/.hidden"_s);
    if (!lines)
        return -1;
    const bool listed = std::any_of(lines->cbegin(), lines->cend(), [&](const QString &line) {
        return lineNames(line, target->name);
    });
    return listed ? 1 : 0;
}

QString ReadShortcutUrl(const QString &file)
{
    return PrivateProfile::readString(file, u"InternetShortcut"_s, u"URL"_s, QString(),
                                      MaxShortcutUrlLength);
}

bool WriteNewShortcut(const QString &address, const QString &file)
{
    QString line = address;
    // A line break in the address would end the URL value and start another line of the file.
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    const QByteArray bytes = "[InternetShortcut]\r\nURL=" + line.toUtf8() + "\r\n";
    QFile out(file);
    // NewOnly makes the check for a taken name and the creation one step.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    if (out.write(bytes) != bytes.size()) {
        out.close();
        out.remove();
        return false;
    }
    return true;
}

FileWriteResult WriteShortcutAddress(const QString &address, const QString &file)
{
    FileWriteResult result;
    result.ok = WriteSetting(u"InternetShortcut"_s, u"URL"_s, address, file);
    if (result.ok)
        return result;
    // The writer answers only yes or no; a trial open of the same file tells
    // the user why (nothing is written by it).
    QSaveFile probe(file);
    // The trial may open although the write failed; systemText then stays empty.
    if (!probe.open(QIODevice::WriteOnly))
        result.systemText = probe.errorString();
    else
        probe.cancelWriting();
    return result;
}
