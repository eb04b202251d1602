// Device errors: a file operation failed because the device did (a
// read-only file system, an I/O error, a missing medium).
//
// The file system and the text streams are given a DeviceErrorPolicy.  On
// a device error they ask it what to do: repeat the operation, let it fail
// with its error, or end the program.  An operation whose policy answers
// ExitProgram fails with ECANCELED, which nothing else ever returns, so
// that the caller knows the user chose to end the run (exit code 3, no
// further message).  Any other error fails the operation at once.
#pragma once

#include <cstdint>
#include <string>

namespace zobrik {

enum class DeviceAnswer { Retry, Fail, ExitProgram };

class DeviceErrorPolicy {
  public:
    virtual ~DeviceErrorPolicy() = default;
    // Asked once per failure of an operation on `path` (for a stream, the
    // file it was opened on), `writing` when the operation wrote.
    virtual DeviceAnswer on_device_error(int error_number, bool writing,
                                         const std::string& path) = 0;
};

// The policy of a run with no one to ask: every device error fails the call.
DeviceErrorPolicy& failing_device_policy();

// True for the errno values that count as device errors: EROFS, EIO, ENXIO,
// ENOMEDIUM.
bool is_device_error(int error_number);

// The DOS critical-error code that tells the user what failed: 00h
// write-protected (EROFS), 02h not ready (ENOMEDIUM, ENXIO), 0Ah write fault
// or 0Bh read fault (EIO), 0Ch general failure for any other.
uint16_t critical_error_code(int error_number, bool writing);

// The errno of an operation whose policy answered ExitProgram.
bool is_exit_chosen(int error_number);

}  // namespace zobrik
