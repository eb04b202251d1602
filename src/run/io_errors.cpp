/*
 * Turns a system error number into a Failure carrying the system's reason text, which is either
 * returned or ends the run.
 */
#include "run/io_errors.h"

#include <cstring>
#include <string>

#include "files/file_failure.h"
#include "run/run_end.h"

namespace zobrik {

Failure io_failure(bool reading, int error_number) {
    // Copied at once, since a later strerror call may overwrite its buffer.
    std::string reason = std::strerror(error_number);
    reason += '\n';
    Failure failure{kExitFileError, {}, std::move(reason), true, {}};
    failure.message = reading ? Message("Error reading input file:\n%s")
                              : Message("Error writing output file:\n%s");
    return unless_exit_chosen(error_number, std::move(failure));
}

void report_io_error(bool reading, int error_number) {
    end_run(io_failure(reading, error_number));
}

}  // namespace zobrik
