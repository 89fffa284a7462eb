#pragma once

// The process-wide components, in the order they start (and are taken down).
// A component joins the program with one line in startupcomponents.cpp.

#include "componentsequence.h"

ComponentSequence StartupComponents();
