// Read and write failures on the file in work end the run (exit code 3).
#pragma once

namespace zobrik {

// Shows "Error reading input file:" or "Error writing output file:" with the
// system's text for the error, centred, and ends the run with code 3.
[[noreturn]] void report_io_error(bool reading, int error_number);

}  // namespace zobrik
