/*
 * Defines the logging category for the shell's messages.
 */
#include "shelllog.h"

Q_LOGGING_CATEGORY(lcShell, "brambleway.shell")
