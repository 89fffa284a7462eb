/*
 * Defines the category object behind the lcFrame declaration in the header.
 */
#include "framelog.h"

Q_LOGGING_CATEGORY(lcFrame, "brambleway.frame")
