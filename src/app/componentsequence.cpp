/*
 * Runs the init and exit functions of a fixed component list, front to back in both directions.
 */
#include "componentsequence.h"

#include <utility>

using namespace Qt::StringLiterals;

ComponentSequence::ComponentSequence(std::vector<ComponentEntry> entries)
    : m_entries(std::move(entries))
{
}

QString ComponentSequence::FailureText(const QString &name)
{
    return name % u"::InitInstance() Failed"_s;
}

std::optional<QString> ComponentSequence::InitAll()
{
    // Nothing is rolled back on failure; components already created stay until ExitAll runs.
    for (const ComponentEntry &entry : m_entries) {
        if (!entry.init())
            return FailureText(entry.name);
    }
    return std::nullopt;
}

void ComponentSequence::ExitAll()
{
    for (const ComponentEntry &entry : m_entries)
        entry.exit();
}
