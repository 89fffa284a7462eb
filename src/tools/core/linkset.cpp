/*
 * Keeps addresses in one list sorted without regard to letter case, which puts equal addresses
 * side by side and lets IndexOf use a binary search. Add sorts the new addresses and merges them
 * with the present ones in a single pass. An index is a position in that order, so an Add may
 * shift it.
 */
#include "linkset.h"

#include <algorithm>

namespace {
bool LessIgnoringCase(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) < 0;
}
} // namespace

void CLinkSet::Add(const QStringList &addresses)
{
    QStringList incoming;
    incoming.reserve(addresses.size());
    for (const QString &address : addresses) {
        if (!address.isEmpty())
            incoming.append(address);
    }
    if (incoming.isEmpty())
        return;
    // A stable sort keeps the first of equal addresses, as adding one by one would.
    std::stable_sort(incoming.begin(), incoming.end(), LessIgnoringCase);

    QList<Link> merged;
    merged.reserve(m_links.size() + incoming.size());
    qsizetype i = 0;
    qsizetype j = 0;
    // Addresses arrive here in ascending order, so comparing with the last one kept is enough to
    // find a duplicate.
    auto append = [&merged](const QString &address, quint8 flags) {
        if (!merged.isEmpty() && merged.constLast().address.compare(address, Qt::CaseInsensitive) == 0)
            return;
        merged.append({address, flags});
    };
    // With "b" present and "A", "B" coming in, "A" goes first, then "b" with its flags because "B"
    // is not less than it, and "B" is dropped as a duplicate.
    while (i < m_links.size() || j < incoming.size()) {
        // Addresses already present win over equal new ones, with their flags.
        if (j >= incoming.size() || (i < m_links.size() && !LessIgnoringCase(incoming.at(j), m_links.at(i).address))) {
            append(m_links.at(i).address, m_links.at(i).flags);
            ++i;
        } else {
            append(incoming.at(j), 0);
            ++j;
        }
    }
    m_links = std::move(merged);
}

void CLinkSet::SetFlag(int index, Flag flag, bool on)
{
    quint8 &flags = m_links[index].flags;
    // Only the bits of the given flag change. The operators yield int, hence the casts back to
    // quint8.
    flags = on ? quint8(flags | flag) : quint8(flags & ~flag);
}

void CLinkSet::ClearFlags()
{
    for (Link &link : m_links)
        link.flags = 0;
}

int CLinkSet::IndexOf(const QString &address) const
{
    // The search must use the same comparison as the sort in Add, or it could miss addresses that
    // are present.
    const auto it = std::lower_bound(m_links.cbegin(), m_links.cend(), address,
                                     [](const Link &link, const QString &value) {
                                         return LessIgnoringCase(link.address, value);
                                     });
    if (it == m_links.cend() || it->address.compare(address, Qt::CaseInsensitive) != 0)
        return -1;
    return int(it - m_links.cbegin());
}
