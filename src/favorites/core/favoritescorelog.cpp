/*
 * Defines the logging category that Qt's logging rules filter by name.
 */
#include "favoritescorelog.h"

Q_LOGGING_CATEGORY(lcFavoritesCore, "brambleway.favorites.core")
