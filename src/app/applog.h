#pragma once

// The logging category of the application core: one per folder, so that a message
// names the library it comes from.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcApp)
