/*
 * Decides from the main option word whether the program may exit and what to clean up. Confirm
 * puts up to two questions through the caller's ask function, and CleanupRequest translates the
 * delete-at-exit bits into cleanup flags.
 */
#include "exitconfirmation.h"

#include "stringtable.h"

namespace {

constexpr int DownloadQuestionTextId = 38510;
constexpr int ExitQuestionTextId = 38511;

} // namespace

QString ExitConfirmation::DownloadQuestionText()
{
    return LoadString(DownloadQuestionTextId);
}

QString ExitConfirmation::ExitQuestionText()
{
    return LoadString(ExitQuestionTextId);
}

bool ExitConfirmation::Confirm(quint32 mainOption, const std::function<bool()> &downloadInProgress,
                               const Ask &ask)
{
    // The download check runs only when its option is set, and an empty function counts as no
    // download.
    if ((mainOption & ConfirmExitWhileDownloading) && downloadInProgress && downloadInProgress()) {
        if (!ask({DownloadQuestionText(), false}))
            return false;
    }
    // Agreeing to the download question does not skip this one.
    if (mainOption & ConfirmExit) {
        if (!ask({ExitQuestionText(), true}))
            return false;
    }
    return true;
}

quint32 ExitConfirmation::CleanupRequest(quint32 mainOption)
{
    quint32 request = 0;
    if (mainOption & DeleteHistoryAtExit)
        request |= CleanupHistory;
    if (mainOption & DeleteCookiesAtExit)
        request |= CleanupCookies;
    if (mainOption & DeleteTemporaryFilesAtExit)
        request |= CleanupTemporaryFiles;
    return request;
}
