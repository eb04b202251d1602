/*
 * Sorts errno values into device errors and the rest, recognises the errno of a chosen exit, and
 * supplies one shared policy that answers every question with Fail.
 */
#include "platform/device_errors.h"

#include <errno.h>

namespace zobrik {

namespace {
class FailingPolicy final : public DeviceErrorPolicy {
  public:
    DeviceAnswer on_device_error(int, bool, const std::string&) override {
        return DeviceAnswer::Fail;
    }
};
}  // namespace

// Built at the first call and shared by all callers, who must not delete it; with no state, it can
// serve several threads at once.
DeviceErrorPolicy& failing_device_policy() {
    static FailingPolicy policy;  // holds no state
    return policy;
}

bool is_device_error(int error_number) {
    return error_number == EROFS || error_number == EIO || error_number == ENXIO ||
           error_number == ENOMEDIUM;
}

bool is_exit_chosen(int error_number) {
    return error_number == ECANCELED;
}

uint16_t critical_error_code(int error_number, bool writing) {
    switch (error_number) {
        case EROFS:
            return 0x00;
        case ENOMEDIUM:
        case ENXIO:
            return 0x02;
        case EIO:
            return writing ? 0x0A : 0x0B;
        default:
            return 0x0C;
    }
}

}  // namespace zobrik
