/*
 * Converts a search site between its tab-separated line, its fields and the text typed by the
 * user. Parse and FromAddText both read the number through TabFields and return either a whole
 * site or nothing, while Format writes the line that Parse reads.
 */
#include "searchsiteline.h"

#include "tabfields.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// Takes the wide type so that the range is checked before the number is narrowed to int.
bool IsSiteEncoding(qint64 encoding)
{
    return (encoding >= 0 && encoding <= 3) || encoding == SearchSiteLine::SeparatorEncoding;
}

} // namespace

std::optional<SearchSiteLine> SearchSiteLine::Parse(const QString &line)
{
    const QStringList fields = TabFields::Split(line);
    if (fields.size() > 4)
        return std::nullopt;
    // Split returns at least one field even for an empty line, so the first one exists.
    const qint64 encoding = TabFields::LeadingInteger(fields.at(0));
    if (!IsSiteEncoding(encoding))
        return std::nullopt;
    SearchSiteLine site;
    site.encoding = int(encoding);
    site.name = fields.value(1);
    site.urlTemplate = fields.value(2);
    const QString letter = fields.value(3);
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
    // LeadingInteger gives 0 for a text without digits, so without this test "abc" would pass as
    // encoding 0.
    if (encoding.isEmpty() || encoding.at(0) < u'0' || encoding.at(0) > u'9')
        return std::nullopt;
    const qint64 number = TabFields::LeadingInteger(encoding);
    if (number < 0 || number > 3)
        return std::nullopt;
    SearchSiteLine site;
    site.encoding = int(number);
    site.name = pieces.at(0);
    site.urlTemplate = pieces.at(1);
    return site;
}
