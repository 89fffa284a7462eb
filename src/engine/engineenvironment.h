#pragma once

// The engine's process-wide start-up switches. Call prepare() once in main()
// before the QApplication is constructed.
//
// Stable: prepare().

namespace EngineEnvironment {
// As root the engine's sandbox cannot start: adds --no-sandbox to
// QTWEBENGINE_CHROMIUM_FLAGS and sets QTWEBENGINE_DISABLE_SANDBOX, only when
// geteuid() == 0. Flags the user already put there are kept.
void prepare();
} // namespace EngineEnvironment
