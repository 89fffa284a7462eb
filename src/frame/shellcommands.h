#pragma once

// Open a folder of the program in the desktop's file manager: the install
// folder (32779), the favorites folder (32780) and the engine's cache of
// temporary files (32782). The history folder (32781) has no folder on this
// platform and stays disabled until a history store gives it one.

class CCommandDispatcher;

void RegisterShellCommands(CCommandDispatcher &commands);
