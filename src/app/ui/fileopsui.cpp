/*
 * Puts message boxes and desktop handlers around file work that fileops.h carries out. The
 * shortcut and copy functions pass the job on and turn a failure or a question into a box over the
 * owner window. RunShell sorts a request by its verb and hands it to the properties window or to
 * QDesktopServices.
 */
#include "fileopsui.h"

#include "fileops.h"
#include "messagebox.h"
#include "propertiesdialog.h"
#include "stringtable.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QUrl>

using namespace Qt::StringLiterals;

bool WriteShortcutUrl(const QString &title, const QString &address, const QString &file,
                      QWidget *owner)
{
    const FileWriteResult result = WriteShortcutAddress(address, file);
    if (result.ok)
        return true;
    QString text = LoadString(38011);
    text.replace(u"%1"_s, title);
    // Appended after the title went in, so a "%1" inside the system's text is left alone.
    if (!result.systemText.isEmpty())
        text += u"\n\n"_s + result.systemText;
    ShowMessageBox(owner, text, OwnerCaption(owner), MB_OK | MB_ICONERROR);
    return false;
}

bool CopyOrMoveFiles(QWidget *owner, const QStringList &paths, const QString &targetFolder,
                     bool move, bool noConfirmation)
{
    ReplaceQuestion ask;
    if (!noConfirmation) {
        // With noConfirmation this question is never set and ask stays default-constructed.
        ask = [owner](const QString &existing) {
            switch (MessageWithCaption(owner, 38941, MB_YESNOCANCEL | MB_ICONQUESTION,
                                       QFileInfo(existing).fileName())) {
            case IDYES:
                return ReplaceAnswer::Replace;
            case IDNO:
                return ReplaceAnswer::Skip;
            // Besides Cancel this catches a box that went away together with its owner, since
            // ShowMessageBox then answers IDCANCEL.
            default:
                return ReplaceAnswer::Abort;
            }
        };
    }
    // Four arguments pick the window-free overload, not this function again.
    return CopyOrMoveFiles(paths, targetFolder, move, ask);
}

bool RunShell(QWidget *owner, const QString &file, const QString &verb)
{
    if (verb.compare(u"properties"_s, Qt::CaseInsensitive) == 0) {
        if (!QFileInfo::exists(file))
            return false;
        ShowProperties(owner, file);
        return true;
    }
    if (!verb.isEmpty() && verb.compare(u"open"_s, Qt::CaseInsensitive) != 0)
        return false;
    // An existing path wins over an address and is made absolute, because a file URL cannot depend
    // on the current folder.
    const QUrl url = QFileInfo::exists(file)
                         ? QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath())
                         : QUrl(file, QUrl::StrictMode);
    if (!url.isValid() || url.isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}

void ShowProperties(QWidget *owner, const QString &file)
{
    auto *dialog = new CPropertiesDialog(file, owner);
    // Nobody keeps the pointer and show() returns at once, so the dialog has to free itself when
    // closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

void SetClientEdge(QFrame *frame)
{
    if (frame)
        frame->setFrameShape(QFrame::NoFrame);
}
