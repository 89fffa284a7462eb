#pragma once

// The two filters of the link list. The exclusion filter (a setting) keeps
// addresses out of the list at every fill, ignoring letter case; the user's
// filter narrows the list down, letter case counting, where the term "@@"
// stands for "in the source page's folder".

#include <QString>
#include <QStringList>

namespace LinkFilter {

// The patterns of a filter text: split at blanks (and ideographic spaces),
// empty parts dropped.
QStringList Terms(const QString &filterText);

// Whether any exclusion pattern matches the whole address, ignoring case.
bool IsExcluded(const QStringList &exclusionPatterns, const QString &address);

// The source address up to and including its last "/" (all of it without one).
QString BaseAddress(const QString &sourceAddress);

// Whether the address passes every term: "@@" when it starts with the base
// address, any other term as a wildcard pattern; letter case counts. No terms
// pass every address.
bool Passes(const QStringList &terms, const QString &baseAddress, const QString &address);

} // namespace LinkFilter
