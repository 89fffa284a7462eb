#pragma once

// The central dispatcher: every command id (or id range) of the main window
// is registered once with what it does and how its menu item or button is
// enabled and checked. Each subsystem registers its own commands from a small
// file of its own (windowcommands.cpp, securitycommands.cpp, ...), so there is
// no single switch over every id. A command nobody registered is disabled,
// never silently dead.

#include <functional>
#include <map>
#include <optional>

class CCommandDispatcher final
{
public:
    struct State
    {
        bool enabled = false;
        bool checked = false;
    };
    using Handler = std::function<void(int id)>;
    using Update = std::function<State(int id)>;

    // Registers ids first..last (inclusive). Without an update rule the
    // command is always enabled and never checked. A later registration of
    // an overlapping range is refused (false): each id has one owner.
    bool Register(int first, int last, Handler run, Update update = {});
    bool Register(int id, Handler run, Update update = {}) { return Register(id, id, std::move(run), std::move(update)); }

    bool Has(int id) const { return find(id) != nullptr; }
    // The update rule's answer; disabled and unchecked for an unknown id.
    State StateOf(int id) const;
    // Runs the command when it is registered and enabled; false otherwise
    // (a disabled command does nothing, whether from a menu, a key or a
    // gesture).
    bool Execute(int id) const;

    // Rules used by many registrations.
    static State Enabled(bool enabled) { return State{enabled, false}; }
    static State Checked(bool checked, bool enabled = true) { return State{enabled, checked}; }

private:
    struct Entry
    {
        int last;
        Handler run;
        Update update;
    };
    const Entry *find(int id) const;

    std::map<int, Entry> m_entries; // keyed by the first id of each range
};
