#pragma once

// What happens when the user asks to quit, before anything is saved: the
// download question, the quit question and the private-data cleanup request,
// all from the "Option"/"Main" word. Window-free: the questions are asked
// through a callback, so the order and the answers can be checked alone.

#include "optionbits.h"

#include <QString>

#include <functional>

class ExitConfirmation final
{
public:
    // "Option"/"Main" bits used here.
    enum MainOption : quint32 {
        DeleteHistoryAtExit = ::MainOption::DeleteBrowsingHistoryAtExit,
        DeleteCookiesAtExit = ::MainOption::DeleteCookiesAtExit,
        DeleteTemporaryFilesAtExit = ::MainOption::DeleteCacheAtExit,
        ConfirmExit = ::MainOption::ConfirmExit,
        ConfirmExitWhileDownloading = ::MainOption::ConfirmExitWhileDownloading,
    };
    // Steps of the private-data cleanup.
    enum CleanupStep : quint32 {
        CleanupHistory = 0x1,
        CleanupCookies = 0x2,
        CleanupTemporaryFiles = 0x4,
    };

    struct Question
    {
        QString text;
        bool yesIsDefault = true;
    };
    // Shows a Yes/No question; true means Yes.
    using Ask = std::function<bool(const Question &)>;

    static QString DownloadQuestionText();
    static QString ExitQuestionText();

    // Asks what the word asks for, in order; false as soon as one answer is
    // No. downloadInProgress is asked only when the download question is on.
    static bool Confirm(quint32 mainOption, const std::function<bool()> &downloadInProgress,
                        const Ask &ask);
    // The cleanup steps the word requests (0: none).
    static quint32 CleanupRequest(quint32 mainOption);
};
