// The User Interrupt dialogs: what the user sees after Esc or Ctrl+C (or
// SIGINT) during a run.
//
// Each is a box with its buttons when a box can be opened, else the same
// question on the bare screen (ask_choice).  Neither waits for ever: when no
// key can come any more (the end of standard input, a stop signal), the
// answer is "Stop".
#pragma once

#include <string>

namespace zobrik {

// Between files: " User Interrupt ", "Stop the program?" with Resume and
// Stop, in a small box with a drop shadow.  Returns on Resume; Stop ends the
// run with code 5 (the exit clean-up puts the set's finished files in place).
void interrupt_dialog_between_files();

// Inside a file: "Processing file <name>" and "Stop the program?  Skip this
// file or finish it and then stop?" with Resume, Stop, sKip file and Finish &
// stop.  Returns an InFileAnswer (text/engine.h).  In the box form, Stop and
// sKip file take the file's name off the progress line.
int interrupt_dialog_in_file(const std::string& file_name);

}  // namespace zobrik
