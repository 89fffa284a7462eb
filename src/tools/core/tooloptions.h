#pragma once

// What a browse manager run takes from the settings.

#include "browsequeue.h"
#include "optionbits.h"

class CComSystem;

// The run settings as they are now (read at each start).
BrowseRunSettings BrowseRunSettingsOf(const CComSystem &system);
