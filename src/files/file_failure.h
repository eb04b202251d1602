// How a failed file operation becomes the failure of the run.
#pragma once

#include <utility>

#include "base/failure.h"
#include "platform/device_errors.h"
#include "platform/file_system.h"

namespace zobrik {

// The failure for an operation that failed with `error`: the user's own
// ending with code 3 and no message when the device-error question was
// answered "Exit program" (is_exit_chosen), otherwise `failure`.
inline Failure unless_exit_chosen(int error, Failure failure) {
    if (is_exit_chosen(error)) return Failure::ending(kExitFileError);
    return failure;
}

// The same, with the system's reason for `error` as the message's last
// line ("Permission denied").
inline Failure failed_because(int error, Failure failure) {
    if (error != 0 && failure.reason.empty()) failure.reason = error_text(error);
    return unless_exit_chosen(error, std::move(failure));
}

}  // namespace zobrik
