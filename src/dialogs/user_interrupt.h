// The User Interrupt questions, asked when the user interrupts a run.
//
// These are the console forms, asked on standard output and answered with
// one key from standard input; at the end of the input they take the
// stopping answer.
#pragma once

namespace zobrik {

// Between files: "Stop the program?" with Resume and Stop.  Returns on
// Resume; Stop ends the run with code 5 (the exit clean-up puts the set's
// finished files in place).
void interrupt_dialog_between_files();

// Inside a file: returns an InFileAnswer (text/engine.h): Resume, Stop, sKip
// file or Finish & stop.
int interrupt_dialog_in_file();

}  // namespace zobrik
