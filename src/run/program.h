// The program entry.
#pragma once

namespace zobrik {

// Runs the whole program in its fixed order and returns the exit code.
// Every ending comes back here: the failure that ended the run is shown,
// the run's clean-up runs once, and the code is returned to main.
int run_program(int argc, char** argv);

}  // namespace zobrik
