// DOS error codes for the system's error numbers, shared by the platform's
// DOS services.
#pragma once

namespace zobrik {

inline constexpr int kDosInvalidFunction = 1;
inline constexpr int kDosFileNotFound = 2;
inline constexpr int kDosPathNotFound = 3;
inline constexpr int kDosTooManyFiles = 4;
inline constexpr int kDosAccessDenied = 5;
inline constexpr int kDosInvalidHandle = 6;
inline constexpr int kDosNoMemory = 8;
inline constexpr int kDosInvalidAccess = 12;
inline constexpr int kDosNotSameDevice = 17;
inline constexpr int kDosNoMoreFiles = 18;
inline constexpr int kDosWriteProtected = 19;
inline constexpr int kDosGeneralFailure = 31;
inline constexpr int kDosFileExists = 80;

// The DOS code that stands for `error_number` (an errno value).
int dos_error_code(int error_number);

}  // namespace zobrik
