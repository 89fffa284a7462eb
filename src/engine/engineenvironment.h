#pragma once

// The engine's process-wide start-up switches, given before the
// QApplication is constructed.
//
// Stable: prepare(), shareRendererProcesses().

#include <QByteArray>

namespace EngineEnvironment {
// As root the engine's sandbox cannot start: adds --no-sandbox to
// QTWEBENGINE_CHROMIUM_FLAGS and sets QTWEBENGINE_DISABLE_SANDBOX, only when
// geteuid() == 0. Flags the user already put there are kept.
void prepare();

// Pages of one site share renderer processes once rendererProcessLimit()
// processes run. Every site still gets processes of its own: with strict
// site isolation the limit is soft, and the engine never puts two sites into
// one process to meet it. Sets both in QTWEBENGINE_CHROMIUM_FLAGS unless the
// user chose a process model there.
void shareRendererProcesses();

// Half the cores (each renderer is several busy threads, and the program's
// own main thread needs one), at least 4 and at most 8.
int rendererProcessLimit(int cores);
// The flags with --site-per-process and --renderer-process-limit=<limit>
// added, or as they are when they already choose a process model.
QByteArray withSharedRendererProcesses(const QByteArray &flags, int limit);
} // namespace EngineEnvironment
