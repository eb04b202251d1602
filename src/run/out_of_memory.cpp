/*
 * Puts the byte count into the message, shows it, and only then ends the run.
 */
#include "run/out_of_memory.h"

#include <string>

#include "dialogs/fatal_error.h"
#include "run/run_end.h"

namespace zobrik {

void out_of_memory(std::size_t bytes, int exit_code) {
    fatal_error("Could not allocate a %s byte memory item", std::to_string(bytes), false);
    end_run(exit_code);
}

}  // namespace zobrik
