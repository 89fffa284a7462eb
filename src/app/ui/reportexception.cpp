/*
 * Connects the exception reporter to the message boxes: the installed function runs the optional
 * hook first and then shows the error.
 */
#include "reportexception.h"

#include "appexception.h"
#include "messagebox.h"

#include <QApplication>

using namespace Qt::StringLiterals;

void ShowExceptionMessage(const AppException &exception, QWidget *owner)
{
    // The class library's box carries the program's name, not the owner's title.
    ShowMessageBox(owner, ExceptionMessageText(exception), u"Brambleway"_s, MB_OK | MB_ICONERROR);
}

void InstallExceptionMessageBox(std::function<void()> beforeShowing)
{
    SetExceptionReporter([beforeShowing = std::move(beforeShowing)](const AppException &exception) {
        // Calling an empty std::function would throw. The active window is looked up anew for each
        // report.
        if (beforeShowing)
            beforeShowing();
        ShowExceptionMessage(exception, QApplication::activeWindow());
    });
}
