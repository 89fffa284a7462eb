/*
 * Collects the settings of a browse manager run from the system component into a plain struct, a
 * snapshot that later changes of the options do not reach.
 */
#include "tooloptions.h"

#include "comsystem.h"

BrowseRunSettings BrowseRunSettingsOf(const CComSystem &system)
{
    BrowseRunSettings settings;
    settings.timerMode = system.IsOption(OptionTool, ToolOption::BrowseByTimer);
    settings.intervalSeconds = system.GetBrowseManagerTimer();
    settings.batch = system.GetBrowseManagerCount();
    // The option says "keep open" and the run asks "close", hence the negation.
    settings.closeWhenDone = !system.IsOption(OptionTool, ToolOption::KeepBrowseManagerOpen);
    settings.runHidden = system.IsOption(OptionTool, ToolOption::RunBrowseManagerHidden);
    return settings;
}
