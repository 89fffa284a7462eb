#include "searchsiteline.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// As the C runtime's _wtoi reads a number: leading blanks, a sign, the digits
// up to the first other character; 0 when there are none.
qint64 LeadingInteger(const QString &text)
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
        if (value > 0xFFFFFFFFLL)
            return -1; // far outside every encoding number
    }
    return negative ? -value : value;
}

bool IsSiteEncoding(qint64 encoding)
{
    return (encoding >= 0 && encoding <= 3) || encoding == SearchSiteLine::SeparatorEncoding;
}

} // namespace

std::optional<SearchSiteLine> SearchSiteLine::Parse(const QString &line)
{
    // An empty middle field still counts as a field.
    QString spaced = line;
    while (spaced.contains(u"\t\t"_s))
        spaced.replace(u"\t\t"_s, u"\t \t"_s);
    const QStringList fields = spaced.split(u'\t');
    if (fields.size() > 4)
        return std::nullopt;
    const qint64 encoding = LeadingInteger(fields.at(0).trimmed());
    if (!IsSiteEncoding(encoding))
        return std::nullopt;
    SearchSiteLine site;
    site.encoding = int(encoding);
    site.name = fields.value(1).trimmed();
    site.urlTemplate = fields.value(2).trimmed();
    const QString letter = fields.value(3).trimmed();
    if (!letter.isEmpty()) {
        if (letter.size() != 1 || letter.at(0) < u'A' || letter.at(0) > u'Z')
            return std::nullopt;
        site.letter = letter.at(0);
    }
    return site;
}

QString SearchSiteLine::Format(int encoding, const QString &name, const QString &urlTemplate, QChar letter)
{
    return QString::number(encoding) + u'\t' + name + u'\t' + urlTemplate + u'\t'
        + (letter.isNull() ? QString() : QString(letter));
}

std::optional<SearchSiteLine> SearchSiteLine::FromAddText(const QString &text)
{
    const QStringList pieces = text.split(u'|', Qt::SkipEmptyParts);
    if (pieces.size() < 3)
        return std::nullopt;
    const QString encoding = pieces.at(2);
    if (encoding.isEmpty() || encoding.at(0) < u'0' || encoding.at(0) > u'9')
        return std::nullopt;
    const qint64 number = LeadingInteger(encoding);
    if (number < 0 || number > 3)
        return std::nullopt;
    SearchSiteLine site;
    site.encoding = int(number);
    site.name = pieces.at(0);
    site.urlTemplate = pieces.at(1);
    return site;
}
