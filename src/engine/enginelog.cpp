/*
 * Defines the logging category that the engine code's messages are written to.
 */
#include "enginelog.h"

Q_LOGGING_CATEGORY(lcEngine, "brambleway.engine")
