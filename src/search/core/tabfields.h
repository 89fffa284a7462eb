#pragma once

// The line form "SearchSite.ini" uses for search sites and search queries:
// fields separated by tabs, an empty field between two tabs still counted,
// every field trimmed; numbers read as the C runtime's _wtoi reads them.

#include <QString>
#include <QStringList>

namespace TabFields {

// Every pair of adjacent tabs stands for an empty field between them.
QStringList Split(const QString &line);
// Leading blanks, a sign, the digits up to the first other character; 0
// without digits; -1 for a number far outside any field's range.
qint64 LeadingInteger(const QString &text);

} // namespace TabFields
