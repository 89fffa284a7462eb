/*
 * Shortens the field's text before it goes into the format.
 */
#include "bartooltip.h"

#include <algorithm>

using namespace Qt::StringLiterals;

QString CutTooltipText(const QString &text, int longest, int keep)
{
    if (text.size() <= longest)
        return text;
    return text.left(std::max(0, keep)) + u"..."_s;
}

QString GoButtonTooltip(const QString &format, const QString &fieldText)
{
    if (fieldText.isEmpty())
        return QString();
    // A format of 10 characters lets 70 through whole; a longer text keeps 67 plus "...".
    const int formatLength = int(format.size());
    QString tooltip = format;
    return tooltip.replace(u"%1"_s, CutTooltipText(fieldText, 80 - formatLength, 77 - formatLength));
}
