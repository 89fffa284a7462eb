/*
 * Splits a filter text into terms and tests addresses against them. One matching exclusion pattern
 * is enough to keep an address out, while the user's filter lets it pass only when no term fails.
 */
#include "linkfilter.h"
#include "wildcardmatch.h"


using namespace Qt::StringLiterals;

QStringList LinkFilter::Terms(const QString &filterText)
{
    QString text = filterText;
    text.replace(QChar(0x3000), u' ');
    return text.split(u' ', Qt::SkipEmptyParts);
}

bool LinkFilter::IsExcluded(const QStringList &exclusionPatterns, const QString &address)
{
    for (const QString &pattern : exclusionPatterns) {
        if (WildcardMatch(pattern, address, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString LinkFilter::BaseAddress(const QString &sourceAddress)
{
    // The slash itself stays, so "x/y/z.htm" gives "x/y/" and a neighbour such as "x/yy/" does not
    // start with it.
    const qsizetype slash = sourceAddress.lastIndexOf(u'/');
    return slash < 0 ? sourceAddress : sourceAddress.left(slash + 1);
}

bool LinkFilter::Passes(const QStringList &terms, const QString &baseAddress, const QString &address)
{
    for (const QString &term : terms) {
        // A pattern has to cover the whole address: "*pdf*" finds "pdf" anywhere, "pdf" alone does
        // not.
        const bool passes = term == u"@@"_s ? address.startsWith(baseAddress, Qt::CaseSensitive)
                                             : WildcardMatch(term, address, Qt::CaseSensitive);
        if (!passes)
            return false;
    }
    return true;
}
