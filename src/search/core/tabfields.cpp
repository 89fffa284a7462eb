/*
 * Splits a tab-separated line into trimmed fields and reads the number at the start of a field.
 */
#include "tabfields.h"

using namespace Qt::StringLiterals;

QStringList TabFields::Split(const QString &line)
{
    QString spaced = line;
    // One pass does not separate three tabs in a row, since matches do not overlap; the loop
    // repeats until no pair is left.
    while (spaced.contains(u"\t\t"_s))
        spaced.replace(u"\t\t"_s, u"\t \t"_s);
    QStringList fields = spaced.split(u'\t');
    for (QString &field : fields)
        field = field.trimmed();
    return fields;
}

qint64 TabFields::LeadingInteger(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        negative = text.at(i++) == u'-';
    qint64 value = 0;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        value = value * 10 + (text.at(i).unicode() - u'0');
        // Checked after each digit, so value cannot overflow however long the number is.
        if (value > 0xFFFFFFFFLL)
            return -1;
    }
    return negative ? -value : value;
}
