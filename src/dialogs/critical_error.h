// The " Hardware Problem " question: a device failed in the middle of a
// file operation (a read-only file system, an I/O error, a missing medium).
//
// It shows the box with Retry and Exit program (or asks on the bare screen).
// As the device-error policy of a run (HardwareProblemQuestion) it answers
// Retry, which repeats the operation (it may fail again and ask again), or
// ExitProgram, which makes the operation fail so that the run ends with
// code 3 after putting everything in order.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs/ui.h"
#include "platform/device_errors.h"

namespace zobrik {

// The message for a DOS critical-error code: 00h write-protected, 02h not
// ready (both naming the device), 0Ah write error, 0Bh read error, and for
// any other code a "Misc." message by the direction of the operation (bit 8
// of the device-error word: writing).
std::string critical_error_message(uint16_t device_word, uint16_t error_code,
                                   const std::string& device_name);

// Asks what to do.  `device_name` is the mount point of the file system that
// failed, in place of a drive letter (empty: the letter of the device-error
// word's low byte).  Returns Retry or ExitProgram; ExitProgram when no key
// can come any more.
DeviceAnswer critical_error_handler(Ui& ui, uint16_t device_word, uint16_t error_code,
                                    const std::string& device_name);

// The policy that asks the question for every device error.
class HardwareProblemQuestion final : public DeviceErrorPolicy {
  public:
    explicit HardwareProblemQuestion(Ui& ui) : ui_(ui) {}
    DeviceAnswer on_device_error(int error_number, bool writing, const std::string& path) override;

  private:
    Ui& ui_;
};

}  // namespace zobrik
