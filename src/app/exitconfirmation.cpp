#include "exitconfirmation.h"

using namespace Qt::StringLiterals;

QString ExitConfirmation::DownloadQuestionText()
{
    return u"ファイルをダウンロード中です\n\nBramblewayを終了しますか？"_s;
}

QString ExitConfirmation::ExitQuestionText()
{
    return u"Bramblewayを終了しますか？"_s;
}

bool ExitConfirmation::Confirm(quint32 mainOption, const std::function<bool()> &downloadInProgress,
                               const Ask &ask)
{
    if ((mainOption & ConfirmExitWhileDownloading) && downloadInProgress && downloadInProgress()) {
        if (!ask({DownloadQuestionText(), false}))
            return false;
    }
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
