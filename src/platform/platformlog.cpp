/*
 * Defines the one category object that the layer's qCWarning(lcPlatform) calls share.
 */
#include "platformlog.h"

Q_LOGGING_CATEGORY(lcPlatform, "brambleway.platform")
