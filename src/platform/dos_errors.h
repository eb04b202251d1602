// The DOS error codes that the platform's DOS-shaped services still give.
#pragma once

namespace zobrik {

inline constexpr int kDosInvalidFunction = 1;
inline constexpr int kDosPathNotFound = 3;
inline constexpr int kDosNoMoreFiles = 18;

}  // namespace zobrik
