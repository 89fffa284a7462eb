#pragma once

// The logging category of the main window: one per folder, so that a message
// names the library it comes from.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcFrame)
