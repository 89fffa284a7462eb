#pragma once

// The failures that the program shows to the user in one message box (texts
// 39001-39021), as a plain value: the kind of failure, the cause of a file
// failure and its file name. Window-free code builds one and hands it to
// ReportException; the user-interface layer installs the message box
// (app/ui/reportexception.h), tests install a collector.

#include <QString>

#include <functional>

enum class ExceptionKind {
    OutOfMemory,
    File,
    Ole,
    OleDispatch,
    Internet,
    Resource,
    Other,
};

// The cause codes of a file failure; cause n is shown with text 39002 + n.
enum FileErrorCause : int {
    FileErrorNone = 0,
    FileErrorGeneric = 1,
    FileErrorFileNotFound = 2,
    FileErrorBadPath = 3,
    FileErrorTooManyOpenFiles = 4,
    FileErrorAccessDenied = 5,
    FileErrorInvalidFile = 6,
    FileErrorRemoveCurrentDir = 7,
    FileErrorDirectoryFull = 8,
    FileErrorBadSeek = 9,
    FileErrorHardIO = 10,
    FileErrorSharingViolation = 11,
    FileErrorLockViolation = 12,
    FileErrorDiskFull = 13,
    FileErrorEndOfFile = 14,
};

struct AppException
{
    ExceptionKind kind = ExceptionKind::Other;
    int fileCause = FileErrorGeneric; // File only
    QString argument;                 // the file name (File) or description (OleDispatch)

    static AppException fileError(int cause, const QString &fileName);
    // A file failure from a system error number (errno), e.g. EACCES -> access denied.
    static AppException fileErrorFromErrno(int error, const QString &fileName);
};

// The string id of the message for the exception (39001-39021).
int ExceptionMessageId(const AppException &exception);
// That message with "%1" replaced by the argument.
QString ExceptionMessageText(const AppException &exception);

// Shows the exception to the user through the installed reporter; without one
// (window-free tools, early start-up) it goes to the developer log only.
void ReportException(const AppException &exception);

using ExceptionReporter = std::function<void(const AppException &)>;
// Installs the reporter (user-interface thread); returns the previous one.
ExceptionReporter SetExceptionReporter(ExceptionReporter reporter);
