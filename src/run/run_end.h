// How a run ends.
//
// Every ending goes through end_run: it runs the exit clean-up exactly once
// and then ends the process with the code.  A clean-up that itself ends the
// run (a move that fails while it puts files in place) does not start the
// clean-up again.
#pragma once

#include "base/exit_codes.h"
#include "base/failure.h"

namespace zobrik {

// The clean-up that end_run runs once, before the process ends.
void set_exit_cleanup(void (*cleanup)());

// Test seam: called in place of ending the process, after the clean-up.  The
// hook must not return (a test throws from it).
void set_end_run_hook(void (*hook)(int code));

// Transitional, with end_run: a fatal error box was shown, so the clean-up
// prints no summary.
void note_fatal_error_shown();
bool fatal_error_shown();

// True once the clean-up has begun.
bool exit_cleanup_started();

// Runs the clean-up (once per process) and ends the run with the code.
[[noreturn]] void end_run(int code);

// Shows the failure's message, if it has one, in the Unrecoverable Error box
// and ends the run with its code.  For callers that do not yet hand their
// failure up to the top of the run.
[[noreturn]] void end_run(const Failure& failure);

}  // namespace zobrik
