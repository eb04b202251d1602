// The program entry: runs the whole program in its fixed order.
#pragma once

namespace zobrik {

// Never returns normally: the run ends through end_run.
int run_program(int argc, char** argv);

}  // namespace zobrik
