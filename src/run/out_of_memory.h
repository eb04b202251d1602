// Memory that cannot be had ends the run.
//
// The lists and buffers of the program are standard containers; where the
// program's own rules say what happens when memory runs out, the caller
// catches std::bad_alloc and reports it here.
#pragma once

#include <cstddef>

namespace zobrik {

// Shows "Could not allocate a N byte memory item" and ends the run with the code.
[[noreturn]] void out_of_memory(std::size_t bytes, int exit_code);

}  // namespace zobrik
