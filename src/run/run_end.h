// How a run ends.
//
// Every ending goes through end_run: it runs the exit clean-up exactly once
// and then ends the process with the code.  A clean-up that itself ends the
// run (a move that fails while it puts files in place) does not start the
// clean-up again.
#pragma once

namespace zobrik {

enum ExitCode : int {
    kExitDone = 0,          // every argument was processed
    kExitBadSwitch = 1,     // a wrong switch, or no service chosen
    kExitCannotOpen = 2,    // a file could not be opened
    kExitFileError = 3,     // a move, copy, read or write failed
    kExitUserStop = 5,      // "Exit program" or "Stop" between files; no backup name left
    kExitNoMemory = 6,      // memory ran out, or a bad temporary directory
    kExitBadDirectory = 7,  // a directory could not be read or entered
    kExitNoNameMemory = 8,  // no memory for entered names
    kExitHelp = 9,          // help asked for, or nothing entered
    kExitStopInFile = 10,   // the user asked to stop inside a file
};

// The clean-up that end_run runs once, before the process ends.
void set_exit_cleanup(void (*cleanup)());

// Test seam: called in place of ending the process, after the clean-up.  The
// hook must not return (a test throws from it).
void set_end_run_hook(void (*hook)(int code));

// True once the clean-up has begun.
bool exit_cleanup_started();

// Runs the clean-up (once per process) and ends the run with the code.
[[noreturn]] void end_run(int code);

}  // namespace zobrik
