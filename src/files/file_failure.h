// How a failed file operation becomes the failure of the run.
#pragma once

#include "base/failure.h"
#include "platform/device_errors.h"

namespace zobrik {

// The failure for an operation that failed with `error`: the user's own
// ending with code 3 and no message when the device-error question was
// answered "Exit program" (is_exit_chosen), otherwise `failure`.
inline Failure unless_exit_chosen(int error, Failure failure) {
    if (is_exit_chosen(error)) return Failure::ending(kExitFileError);
    return failure;
}

}  // namespace zobrik
