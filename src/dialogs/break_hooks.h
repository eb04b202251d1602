// Ctrl+C and Ctrl+Break: the keyboard hook and the break request.
//
// The program never lets Ctrl+C or Ctrl+Break break it off.  The keyboard
// hook on vector 09h turns Ctrl+C into the character 31 in the keyboard
// buffer and raises break_requested; the handlers of 1Bh and 23h do nothing.
// The main line looks at the request between files, between lines and while
// it waits for a key (check_break).
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/machine.h"

namespace zobrik {

// Set to 1 by the keyboard hook (and by a signal handler) when Ctrl+C is
// struck; read and cleared by the main line.  Lock-free, so that a signal
// handler may set it.
extern std::atomic<int16_t> break_requested;
static_assert(std::atomic<int16_t>::is_always_lock_free);

// 1 normally; 0 while a dialog that reads its own keys runs (the button bar,
// the service pick list, the Too Long Line prompt, Enter Filenames), which
// sets it back to 1 when it ends.
extern int16_t break_check_enabled;

// Saves vectors 09h, 1Bh and 23h and sets them to the keyboard hook and two
// handlers that do nothing; clears the request.
void install_break_hooks();
// Puts the saved vectors back (the last step of the exit clean-up).
void restore_break_hooks();

// The handler of vector 09h while the hooks are installed.
void keyboard_hook(RegBlock& registers);

// The idle routine of the key waits.  With checking off it drops a request;
// with checking on and a request raised it runs the between-files interrupt
// dialog (break_dialog), with window shadows on and the mouse pointer hidden
// around it.  While no dialog is installed a request stays raised.
void check_break();

// The between-files interrupt dialog that check_break runs; null until the
// dialogs are built in.
extern void (*break_dialog)();

}  // namespace zobrik
