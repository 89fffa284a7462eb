/*
 * Asks the user for a file to open or save, starting in the folder last used for the same purpose.
 * ChooseFile narrows ChooseFileWithFilter to the path; that one has PrepareChooseFileDialog set
 * the dialog up, runs it and, on acceptance, stores the folder, which ChooseFileStartFolder reads
 * back next time. Reading and writing share one settings file with the purpose as section, so
 * callers with the same purpose share a folder. For saving, the suffix follows the chosen filter
 * through NameFilterExtension.
 */
#include "choosefile.h"

#include "filenames.h"
#include "profile.h"
#include "settings.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

constexpr int MaxStoredFolderLength = 259;

QString directoriesFile()
{
    return ProfilePaths::profileFile(u"Directories.ini"_s);
}

} // namespace

QString CompleteChosenPath(const QString &path, const QString &defaultExtension)
{
    if (defaultExtension.isEmpty())
        return path;
    const QString suffix = u'.' + defaultExtension;
    // The suffix is compared with its dot and without regard to case: with "bwe", "list.BWE" stays
    // as it is and "list.txt" becomes "list.txt.bwe".
    if (path.endsWith(suffix, Qt::CaseInsensitive))
        return path;
    return path + suffix;
}

QString ChooseFileStartFolder(const QString &purpose)
{
    const QString stored = ReadSettingString(purpose, u"Path"_s, QString(), directoriesFile(),
                                             MaxStoredFolderLength);
    if (!stored.isEmpty())
        return stored;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty())
        QDir().mkpath(documents);
    return documents;
}

bool StoreChosenFolder(const QString &purpose, const QString &chosenPath)
{
    // For "/home/a/x.bwe" the last slash is at 7, so "/home/a" is stored. A bare name has no
    // folder to remember and leaves the stored one alone.
    const qsizetype slash = chosenPath.lastIndexOf(u'/');
    if (slash < 0)
        return false;
    // The root folder is "/" itself; any other folder is stored without its "/".
    const QString folder = slash == 0 ? u"/"_s : chosenPath.left(slash);
    return WriteSetting(purpose, u"Path"_s, folder, directoriesFile());
}

QString NameFilterExtension(const QString &nameFilter, const QString &preferred)
{
    // The patterns are inside the last parentheses, or the whole text.
    QStringView patterns = nameFilter;
    const qsizetype open = nameFilter.lastIndexOf(u'(');
    const qsizetype close = nameFilter.lastIndexOf(u')');
    // In "Web (*.htm *.html)" the parentheses are at 4 and 17, which leaves the 12 characters
    // between them. Without a proper pair the whole text is split.
    if (open >= 0 && close > open)
        patterns = QStringView(nameFilter).sliced(open + 1, close - open - 1);
    QString first;
    for (const QStringView pattern : patterns.split(u' ', Qt::SkipEmptyParts)) {
        if (!pattern.startsWith(u"*."))
            continue;
        const QStringView extension = pattern.sliced(2);
        // A wildcard in the rest, as in "*.*", names no single extension that could be appended.
        if (extension.isEmpty() || extension.contains(u'*') || extension.contains(u'?') || extension.contains(u'['))
            continue;
        if (!preferred.isEmpty() && extension.compare(preferred, Qt::CaseInsensitive) == 0)
            return preferred;
        // Kept rather than returned, since a later pattern may still match preferred: "*.htm
        // *.html" with preferred "html" gives "html".
        if (first.isEmpty())
            first = extension.toString();
    }
    return first;
}

void PrepareChooseFileDialog(QFileDialog &dialog, bool open, const QString &defaultExtension,
                             const QString &filter, const QString &purpose, const QString &proposedName)
{
    // The desktop's dialog would get the extension only after it returned,
    // past its own overwrite question.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDirectory(ChooseFileStartFolder(purpose));
    if (!filter.isEmpty())
        dialog.setNameFilter(filter);
    if (!defaultExtension.isEmpty())
        dialog.setDefaultSuffix(defaultExtension);
    // An opened file is the file the user picked; a saved name without an
    // extension takes the one of the type chosen for it.
    if (!open) {
        // The extension is captured by value because the handler runs after this function has
        // returned. A filter without a plain pattern yields an empty suffix, so a typed name then
        // gets nothing appended.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog, defaultExtension](const QString &chosen) {
                             dialog.setDefaultSuffix(NameFilterExtension(chosen, defaultExtension));
                         });
    }
    const QString name = CleanFileName(proposedName);
    if (!name.isEmpty())
        dialog.selectFile(name);
}

std::optional<ChosenFile> ChooseFileWithFilter(QWidget *owner, bool open, const QString &defaultExtension,
                                               const QString &filter, const QString &purpose,
                                               const QString &proposedName)
{
    QFileDialog dialog(owner);
    PrepareChooseFileDialog(dialog, open, defaultExtension, filter, purpose, proposedName);
    // Overwriting is confirmed by the dialog (its default for saving).
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.constFirst().isEmpty())
        return std::nullopt;
    const QString path = chosen.constFirst();
    // Reached only after acceptance, so cancelling keeps the remembered folder. The result is
    // ignored: a failed write does not cost the user the choice.
    StoreChosenFolder(purpose, path);
    return ChosenFile{path, dialog.selectedNameFilter()};
}

std::optional<QString> ChooseFile(QWidget *owner, bool open, const QString &defaultExtension,
                                  const QString &filter, const QString &purpose,
                                  const QString &proposedName)
{
    const std::optional<ChosenFile> chosen
        = ChooseFileWithFilter(owner, open, defaultExtension, filter, purpose, proposedName);
    if (!chosen)
        return std::nullopt;
    return chosen->path;
}
