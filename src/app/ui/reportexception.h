#pragma once

// The message box for the failures of ReportException (texts 39001-39021,
// error icon). Install it once at start-up so that window-free code reports
// through it.

#include <functional>

struct AppException;
class QWidget;

void ShowExceptionMessage(const AppException &exception, QWidget *owner = nullptr);

// Makes ReportException show ShowExceptionMessage over the active window;
// beforeShowing, when given, runs before each box (the program's font).
void InstallExceptionMessageBox(std::function<void()> beforeShowing = {});
