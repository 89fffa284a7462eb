#pragma once

// The logging category of the platform layer: one per folder, so that a message
// names the library it comes from.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
