#pragma once

// The message box for the failures of ReportException (texts 39001-39021,
// error icon). Install it once at start-up so that window-free code reports
// through it.

struct AppException;
class QWidget;

void ShowExceptionMessage(const AppException &exception, QWidget *owner = nullptr);

// Makes ReportException show ShowExceptionMessage over the active window.
void InstallExceptionMessageBox();
