// What must be process-wide: the requests that signals raise, and the
// terminal as the process found it.
//
// A signal handler can reach nothing but plain process-wide values, so these
// live here, in one place, and nowhere else:
//
// - SIGTERM and SIGHUP ask the run to stop as the user's "Stop" does: the run
//   looks at the request at its next poll (before each file, after each
//   line) and then puts everything in order, so nothing is lost.  SIGINT
//   raises an interrupt request, which the run answers with its User
//   Interrupt question.  SIGPIPE is ignored: a reader of the output that went
//   away must not end the run half-way through a set of files.
// - The terminal's own modes, saved at start, and what puts the terminal
//   back from full-screen: a signal that ends the process (a crash, or an
//   ending signal before the run's handlers are in) restores them first, and
//   so does the normal end of the process.
#pragma once

#include <string>

namespace zobrik {

// ---- Requests ----------------------------------------------------------------

// Installs the run's handlers (once; later calls do nothing).
void install_run_signals();

// True once SIGTERM or SIGHUP arrived.
bool stop_signal_received();

// True when SIGINT arrived since the last call; clears the request.
bool take_interrupt_signal();

// Test seams: raise the requests as the signals would.
void raise_stop_request();
void raise_interrupt_request();
void clear_signal_requests();

// ---- The terminal --------------------------------------------------------------

// Saves standard input's terminal modes (the first time; false when it is no
// terminal), and has them put back at the end of the process and when a
// signal ends it.
bool save_terminal_modes();
// Keys one by one, unechoed, with Ctrl+C, Ctrl+S and Enter as plain keys;
// output keeps its processing, so that "\n" still starts a new line.  Does
// nothing while the process is not in the terminal's foreground group.
void enter_key_mode();
// Puts the saved modes back when they were changed, and leaves full-screen
// first when it is on.  Async-signal-safe.
void restore_terminal();

// Full-screen on the alternate screen: `leave` is what puts the terminal
// back from it (kept for a signal handler; cut off when unreasonably long).
void set_full_screen_exit(const std::string& leave);
void set_full_screen(bool on);
bool full_screen();

}  // namespace zobrik
