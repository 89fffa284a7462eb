/*
 * Runs the open and save dialog and keeps one folder per purpose between uses. ChooseFile() starts
 * in the folder from ChooseFileStartFolder(), completes a name to be saved with
 * CompleteChosenPath(), and hands the result to StoreChosenFolder() for the next time. A cancelled
 * dialog leaves the stored folder as it was.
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
    // With "bwe", "links.BWE" stays as it is, while "links" becomes "links.bwe" and "links.txt"
    // becomes "links.txt.bwe".
    if (path.endsWith(suffix, Qt::CaseInsensitive))
        return path;
    return path + suffix;
}

QString ChooseFileStartFolder(const QString &purpose)
{
    const QString stored = ReadSettingString(purpose, u"Path"_s, QString(), directoriesFile(),
                                             MaxStoredFolderLength);
    // The stored folder is returned without a check that it still exists.
    if (!stored.isEmpty())
        return stored;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt returns an empty path when it cannot determine the location; then no folder is made and
    // the empty path is returned.
    if (!documents.isEmpty())
        QDir().mkpath(documents);
    return documents;
}

bool StoreChosenFolder(const QString &purpose, const QString &chosenPath)
{
    const qsizetype slash = chosenPath.lastIndexOf(u'/');
    // A bare name has no folder part, so the stored one is kept. "/home/a/x.bwe" stores "/home/a";
    // "/x.bwe" has its slash at 0, where left(0) would give an empty text that reads back as
    // nothing stored.
    if (slash < 0)
        return false;
    // The root folder is "/" itself; any other folder is stored without its "/".
    const QString folder = slash == 0 ? u"/"_s : chosenPath.left(slash);
    return WriteSetting(purpose, u"Path"_s, folder, directoriesFile());
}

std::optional<QString> ChooseFile(QWidget *owner, bool open, const QString &defaultExtension,
                                  const QString &filter, const QString &purpose,
                                  const QString &proposedName)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDirectory(ChooseFileStartFolder(purpose));
    if (!filter.isEmpty())
        dialog.setNameFilter(filter);
    if (!defaultExtension.isEmpty())
        dialog.setDefaultSuffix(defaultExtension);
    // Cleaning may leave nothing of the proposed name; the dialog then opens without a preselected
    // file.
    const QString name = CleanFileName(proposedName);
    if (!name.isEmpty())
        dialog.selectFile(name);
    // Overwriting is confirmed by the dialog (its default for saving).
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.constFirst().isEmpty())
        return std::nullopt;
    // An opened file is the file the user picked; only a new name gets the
    // extension (a picked "links.txt" must not turn into "links.txt.bwe").
    const QString path
        = open ? chosen.constFirst() : CompleteChosenPath(chosen.constFirst(), defaultExtension);
    // The result is ignored on purpose of the answer: a folder that could not be stored does not
    // cost the user the chosen file.
    StoreChosenFolder(purpose, path);
    return path;
}
