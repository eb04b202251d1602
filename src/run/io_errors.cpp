#include "run/io_errors.h"

#include <cstring>
#include <string>

#include "dialogs/fatal_error.h"
#include "run/run_end.h"

namespace zobrik {

void report_io_error(bool reading, int error_number) {
    std::string reason = std::strerror(error_number);
    reason += '\n';
    fatal_error(reading ? "Error reading input file:\n%s" : "Error writing output file:\n%s",
                reason, true);
    end_run(kExitFileError);
}

}  // namespace zobrik
