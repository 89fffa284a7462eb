#pragma once

#include <QIcon>

// The program's icon (window, notification area, about box): a bramble
// berry on a leaf, drawn at the usual desktop sizes.
QIcon ProgramIcon();
