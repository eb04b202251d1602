// The signals that ask a run to end or to be interrupted.
//
// SIGTERM and SIGHUP ask the run to stop as the user's "Stop" does: the run
// looks at the request at its next poll (before each file, after each line)
// and then puts everything in order, so nothing is lost.  SIGINT raises an
// interrupt request, which the run answers with its User Interrupt question.
// SIGPIPE is ignored: a reader of the output that went away must not end the
// run half-way through a set of files.
#pragma once

namespace zobrik {

// Installs the handlers (once; later calls do nothing).
void install_run_signals();

// True once SIGTERM or SIGHUP arrived.
bool stop_signal_received();

// True when SIGINT arrived since the last call; clears the request.
bool take_interrupt_signal();

// Test seams: raise the requests as the signals would.
void raise_stop_request();
void raise_interrupt_request();
void clear_signal_requests();

}  // namespace zobrik
