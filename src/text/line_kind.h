// The kinds of line that the classification tells apart.
#pragma once

#include <cstdint>

namespace zobrik {

// A small integer, as it is stored and compared: kLeader + n (n from 1) is
// the line that begins with the n-th paragraph leader of the settings.
using LineKind = int16_t;

inline constexpr LineKind kPlain = 0;           // continues the current paragraph
inline constexpr LineKind kParagraphStart = 1;  // follows blank lines or begins with a blank
inline constexpr LineKind kFixed = 2;           // numbered line or program line; never joined
inline constexpr LineKind kHangingIndent = 3;   // line of a hanging-indent block
inline constexpr LineKind kTitleKeywords = 4;   // line of a Title/Keywords header
inline constexpr LineKind kBullet = 5;          // bullet item or its indented continuation
inline constexpr LineKind kTable = 6;           // table border, or a table row after it
inline constexpr LineKind kLeader = 6;          // kLeader + n: n-th paragraph leader

inline bool is_leader_kind(LineKind kind) {
    return kind > kLeader;
}

}  // namespace zobrik
