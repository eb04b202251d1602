// Characters and numbers that every stage of the engine shares.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/ascii.h"
#include "text/line_kind.h"

namespace zobrik {

// The engine counts and measures in unsigned 16-bit numbers, as the program
// always has: widths, line numbers and pending blank lines.  Such a number
// wraps from 65535 to 0 (a line of 65536 columns measures 0, the 65537th
// line is line 1); where a wrap would change the text, the code holds the
// number at its limit instead and says so.
using Count16 = uint16_t;

inline constexpr std::size_t kMaxLeaderLength = 49;

// The first characters of `line` that a continuation line gives up before
// its words are taken: at most the leader's length, stopping at the first
// character that is neither a blank nor the leader's own character there.
std::size_t leader_skip(std::string_view line, std::string_view leader);

// True when `text` holds nothing but the start of a continuation line: blanks
// and the leader's own characters in their places.  Most lines it is asked
// about begin with a word, and are told so by their first byte.
bool holds_more_than_leader(std::string_view text, std::string_view leader);
inline bool holds_only_leader(std::string_view text, std::string_view leader) {
    if (!text.empty() && !is_blank(text[0]) && (leader.empty() || text[0] != leader[0]))
        return false;
    return !holds_more_than_leader(text, leader);
}

}  // namespace zobrik
