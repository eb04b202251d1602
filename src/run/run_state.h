// Run-wide state of run control that other subsystems read or set.
#pragma once

#include <cstdint>

namespace zobrik {

struct RunState {
    // Files changed so far (examined with -C).  -1 before the argument loop
    // and after a fatal error box, which suppresses the summary.
    int16_t file_count = -1;
};

extern RunState run_state;

}  // namespace zobrik
