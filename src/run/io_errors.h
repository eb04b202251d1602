// Read and write failures on the file in work end the run (exit code 3).
#pragma once

#include "base/failure.h"

namespace zobrik {

// "Error reading input file:" or "Error writing output file:" with the
// system's text for the error, centred; code 3.  When the user answered the
// device-error question "Exit program", the ending has no message.
Failure io_failure(bool reading, int error_number);

// Shows io_failure's message and ends the run with code 3.
[[noreturn]] void report_io_error(bool reading, int error_number);

}  // namespace zobrik
