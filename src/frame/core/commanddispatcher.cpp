/*
 * Keeps command ranges in a map ordered by first id, where no two ranges overlap. State queries
 * and execution share one lookup, and execution asks the update rule again at the moment of the
 * call.
 */
#include "commanddispatcher.h"

bool CCommandDispatcher::Register(int first, int last, Handler run, Update update)
{
    if (last < first || !run)
        return false;
    // The range may not overlap its neighbours on either side.
    const auto next = m_entries.lower_bound(first);
    if (next != m_entries.end() && next->first <= last)
        return false;
    // Since stored ranges are disjoint, the nearest lower one is enough to check: with 10-20
    // stored, 20-25 is refused here.
    if (next != m_entries.begin() && std::prev(next)->second.last >= first)
        return false;
    m_entries.emplace(first, Entry{last, std::move(run), std::move(update)});
    return true;
}

const CCommandDispatcher::Entry *CCommandDispatcher::find(int id) const
{
    // The range before the first one starting after id is the only candidate; id 25 reaches 10-20
    // and fails on its end.
    auto it = m_entries.upper_bound(id);
    if (it == m_entries.begin())
        return nullptr;
    --it;
    return id <= it->second.last ? &it->second : nullptr;
}

CCommandDispatcher::State CCommandDispatcher::StateOf(int id) const
{
    const Entry *entry = find(id);
    if (!entry)
        return State{};
    return entry->update ? entry->update(id) : State{true, false};
}

bool CCommandDispatcher::Execute(int id) const
{
    const Entry *entry = find(id);
    if (!entry || !(entry->update ? entry->update(id).enabled : true))
        return false;
    entry->run(id);
    return true;
}
