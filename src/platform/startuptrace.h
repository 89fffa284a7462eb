#pragma once

// Where start-up and exit time go: with BRAMBLEWAY_TRACE_STARTUP set in the
// environment, each mark writes the milliseconds since the process started,
// the step's name and the milliseconds the marking thread has run to
// standard error ("startup 123.4 profile created (thread cpu 80.2)").
// Without it a mark costs one test of a flag.

namespace StartupTrace {

// Writes the mark when tracing is on. `step` is a plain ASCII name.
void Mark(const char *step);

// The same, only the first time this step is marked (a page loading again,
// the second window).
void MarkOnce(const char *step);

bool IsOn();

} // namespace StartupTrace
