/*
 * Runs the init functions in list order until one returns false, and the exit functions over the
 * whole list, even for entries whose init never ran.
 */
#include "componentsequence.h"

#include "startuptrace.h"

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
    for (const ComponentEntry &entry : m_entries) {
        if (!entry.init())
            return FailureText(entry.name);
        // Tested first to spare the Latin-1 conversion when tracing is off.
        if (StartupTrace::IsOn())
            StartupTrace::Mark(entry.name.toLatin1().constData());
    }
    return std::nullopt;
}

void ComponentSequence::ExitAll()
{
    for (const ComponentEntry &entry : m_entries)
        entry.exit();
}
