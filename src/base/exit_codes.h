// The exit codes of a run, decided once at the top (run_program).
#pragma once

namespace zobrik {

enum ExitCode : int {
    kExitDone = 0,          // every argument was processed
    kExitBadSwitch = 1,     // a wrong switch, or no service chosen
    kExitCannotOpen = 2,    // a file could not be opened; a name given was no regular file
    kExitFileError = 3,     // a move, copy, read or write failed
    kExitUserStop = 5,      // "Exit program" or "Stop" between files; no backup name left
    kExitNoMemory = 6,      // memory ran out, or a bad temporary directory
    kExitBadDirectory = 7,  // a directory could not be read or entered
    kExitNoNameMemory = 8,  // no memory for entered names
    kExitHelp = 9,          // help asked for, or nothing entered
    kExitStopInFile = 10,   // the user asked to stop inside a file
};

}  // namespace zobrik
