#pragma once

// The process-wide components in their start-up order. Each entry creates its
// singleton (InitInstance, true on success) and destroys it again with an
// exit function that is harmless when the singleton is absent. Start-up stops
// at the first failure; shutdown runs every exit function in the same order
// as start-up, so whatever was created before a failure is taken down too.

#include <QString>

#include <functional>
#include <optional>
#include <vector>

struct ComponentEntry
{
    QString name; // class name, used in the failure text
    std::function<bool()> init;
    std::function<void()> exit;
};

class ComponentSequence final
{
public:
    explicit ComponentSequence(std::vector<ComponentEntry> entries);

    // Creates the components in order. Empty on success, else the failure
    // text of the first one that failed ("<Name>::InitInstance() Failed");
    // the ones after it are not started.
    std::optional<QString> InitAll();
    // Destroys every component in the start-up order.
    void ExitAll();

    static QString FailureText(const QString &name);

    const std::vector<ComponentEntry> &entries() const { return m_entries; }

private:
    std::vector<ComponentEntry> m_entries;
};
