/*
 * Turns a failure value into the text of one message and passes it on for display. An errno is
 * first mapped to a cause code; kind and cause then select a string id, and the loaded string
 * takes the argument in place of "%1". ReportException gives the exception itself to the one
 * process-wide reporter that SetExceptionReporter swaps, and logs the finished text when none is
 * set.
 */
#include "appexception.h"

#include "applog.h"
#include "stringtable.h"


#include <cerrno>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

ExceptionReporter &installedReporter()
{
    // Built empty on the first call, so it is ready whichever function here runs first.
    static ExceptionReporter reporter;
    return reporter;
}

} // namespace

AppException AppException::fileError(int cause, const QString &fileName)
{
    AppException e;
    e.kind = ExceptionKind::File;
    e.fileCause = cause;
    e.argument = fileName;
    return e;
}

AppException AppException::fileErrorFromErrno(int error, const QString &fileName)
{
    int cause = FileErrorGeneric;
    switch (error) {
    case 0:
        cause = FileErrorGeneric;
        break;
    case ENOENT:
        cause = FileErrorFileNotFound;
        break;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        cause = FileErrorBadPath;
        break;
    case EMFILE:
    case ENFILE:
        cause = FileErrorTooManyOpenFiles;
        break;
    case EACCES:
    case EPERM:
    case EROFS:
    // Opening a folder for writing fails with EISDIR, which counts as a refusal here, not as a bad
    // path.
    case EISDIR:
        cause = FileErrorAccessDenied;
        break;
    case EBADF:
        cause = FileErrorInvalidFile;
        break;
    case EBUSY:
        cause = FileErrorSharingViolation;
        break;
    case EIO:
        cause = FileErrorHardIO;
        break;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        cause = FileErrorDiskFull;
        break;
    default:
        cause = FileErrorGeneric;
        break;
    }
    return fileError(cause, fileName);
}

int ExceptionMessageId(const AppException &exception)
{
    switch (exception.kind) {
    case ExceptionKind::OutOfMemory:
        return 39001;
    case ExceptionKind::File:
        // Causes 0..14 are rows 39002..39016; anything else is "unspecified".
        if (exception.fileCause >= FileErrorNone && exception.fileCause <= FileErrorEndOfFile)
            return 39002 + exception.fileCause;
        // The same row as FileErrorGeneric: 39002 + 1.
        return 39003;
    case ExceptionKind::Ole:
        return 39017;
    case ExceptionKind::OleDispatch:
        return 39018;
    case ExceptionKind::Internet:
        return 39019;
    case ExceptionKind::Resource:
        return 39020;
    case ExceptionKind::Other:
        break;
    }
    return 39021;
}

QString ExceptionMessageText(const AppException &exception)
{
    QString text = LoadString(ExceptionMessageId(exception));
    text.replace(u"%1"_s, exception.argument);
    return text;
}

void ReportException(const AppException &exception)
{
    const ExceptionReporter &reporter = installedReporter();
    // Calling an empty std::function throws std::bad_function_call, so it is tested first.
    if (reporter) {
        reporter(exception);
        return;
    }
    qCWarning(lcApp).noquote() << "unreported failure:" << ExceptionMessageText(exception);
}

ExceptionReporter SetExceptionReporter(ExceptionReporter reporter)
{
    // A moved-from std::function has an unspecified value, so the assignment below must follow.
    // Passing an empty reporter brings back the logging.
    ExceptionReporter previous = std::move(installedReporter());
    installedReporter() = std::move(reporter);
    return previous;
}
