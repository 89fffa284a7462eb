/*
 * Defines the logging category under the name that filter rules use.
 */
#include "applog.h"

Q_LOGGING_CATEGORY(lcApp, "brambleway.app")
