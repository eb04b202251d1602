#include "run/program.h"

#include <cstdio>

#include "run/run_end.h"

namespace zobrik {

// Placeholder until the command-line program is built: prints the banner.
int run_program(int, char**) {
    std::printf("ZOBRIK 1.1\n");
    end_run(kExitDone);
}

}  // namespace zobrik
