// The critical-error handler: a device failed in the middle of a file
// operation (a read-only file system, an I/O error, a missing medium).
//
// The platform issues vector 24h for such an error; the handler shows the
// " Hardware Problem " box with Retry and Exit program (or asks on the bare
// screen) and answers: Retry repeats the operation, which may fail again
// and ask again; Exit program ends the run through the exit clean-up, which
// puts everything in order first.
#pragma once

#include <cstdint>
#include <string>

#include "platform/machine.h"

namespace zobrik {

// Answers to the failing call (vector 24h's AL).
inline constexpr int16_t kCriticalRetry = 1;
inline constexpr int16_t kCriticalFail = 3;

// The message for a DOS critical-error code: 00h write-protected, 02h not
// ready (both naming the device), 0Ah write error, 0Bh read error, and for
// any other code a "Misc." message by the direction of the operation (bit 8
// of the device-error word: writing).
std::string critical_error_message(uint16_t device_word, uint16_t error_code,
                                   const std::string& device_name);

// Asks what to do.  `device_name` is the mount point of the file system that
// failed, in place of a drive letter (empty: the letter of the device-error
// word's low byte).  Returns kCriticalRetry; on Exit program the run ends
// with code 3 after the exit clean-up.  When the clean-up itself meets the
// error, Exit program answers kCriticalFail instead, so that the clean-up
// goes on with what it can still do.
int16_t critical_error_handler(uint16_t device_word, uint16_t error_code,
                               const std::string& device_name);

// The handler of vector 24h: AX the device-error word, DI the error code,
// the pointer the device's name (a terminated text, or null); answers in AL.
void critical_error_interrupt(RegBlock& registers);

// Installs critical_error_interrupt on vector 24h and has the platform's
// device errors issue it.
void install_critical_error_handler();

}  // namespace zobrik
