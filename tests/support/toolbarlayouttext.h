#pragma once

// A toolbar layout as short text for comparing in tests: "1-" is button
// index 0 hidden, "0+" a shown separator.

#include "toolbarlayout.h"

#include <QStringList>

inline QString DescribeToolbarLayout(const ToolbarLayout &layout)
{
    QStringList parts;
    for (const ToolbarEntry &entry : layout)
        parts.append(QString::number(entry.button) + (entry.shown ? u'+' : u'-'));
    return parts.join(u' ');
}

// The layout a new profile has.
inline const QString DefaultToolbarLayoutText = QStringLiteral("1- 0- 2+ 3+ 4- 5+ 6- 7+ 8- 9+ 0+ 10+ 11+ 12+ 0- 13- 14- 15-");
