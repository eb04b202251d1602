// Questions on the bare screen, for when no box can be opened (no
// terminal, one smaller than 80 x 25, no memory for the window), and the
// wait for a key that every dialog uses.
#pragma once

#include <cstdint>
#include <string>

#include "windows/button_bar.h"

namespace zobrik {

// Waits until a key is in the keyboard buffer, running the break check
// while it waits, as get_key does.  False when no key will come: the input
// has ended for good (standard input at its end), or a stop signal (SIGTERM,
// SIGHUP) asked the run to stop.  Dialogs wait through here, so that none
// waits for ever.
bool await_key();

// Asks the question of a dialog's buttons at the screen cursor, in 2 on 0:
// the title and the text ("\n\t\t%s\n%s\n\n"), then "Select: " and the
// labels ("Resume, Stop? ").  Reads one key with its echo and returns the
// position of its letter in `hotkeys` (letters in either case); any other
// key asks again on a new line.  No key cancels it.  When no key can come
// any more the answer is `stop_answer` (the dialog's "Stop" or "Exit
// program").
int16_t ask_choice(const Button* buttons, int16_t count, const char* title, const char* text,
                   const char* hotkeys, int16_t stop_answer);

// A field typed on the bare screen: the line up to Enter (or another key that
// ends a field), at most `length` characters, echoed as typed; Backspace takes
// back the last character, Esc the whole line.  `text` receives the line
// when one was typed (or Esc struck) and keeps its text after Enter alone.
// With `upper_case` letters are stored in upper case.  When no key can come
// any more the field comes back empty, as after Esc and Enter.  Returns the
// key that ended it.
int16_t read_console_field(int16_t length, std::string& text, int16_t upper_case);

}  // namespace zobrik
