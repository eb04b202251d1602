// The text engine's own state, shared by its stages (reader, paragraph
// assembly, classification, filling, output).  It lives for the whole run;
// clean_file sets up what belongs to one file when the file starts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/line_kind.h"

namespace zobrik {

inline constexpr std::size_t kMaxLeaderLength = 49;

struct EngineState {
    // The line arrays.  The input arrays hold at most ArraySize - 1
    // characters (the reader enforces it: the limit is the user's); the
    // output-side arrays grow as a line needs, so that no line the engine
    // builds can overrun them.
    std::string input_line_a;
    std::string input_line_b;
    std::string paragraph_line;  // the output line being assembled
    std::string input_copy;      // the input line being joined, for the change check
    std::string justify_buffer;  // work copy for right justification

    // Paragraph state.
    LineKind previous_kind = kParagraphStart;  // kind of the last line handed to process_line
    std::string leader_text;           // begins every continuation line of the paragraph (<= 49)
    int16_t title_block_count = 0;     // position within a Title/Keywords header
    uint32_t one_space_lengths = ~0u;  // lengths of the OneSpaceList words, bit n for n

    // Reader state of read_line.
    bool reader_started = false;   // the next call is not the first for the file
    bool input_exhausted = false;  // the look-ahead has found the end of the file
    bool current_in_a = true;      // which input array holds the current line
    uint16_t lookahead_width = 0;
};

extern EngineState engine;

// The first characters of `line` that a continuation line gives up before
// its words are taken: at most the leader's length, stopping at the first
// character that is neither a blank nor the leader's own character there.
std::size_t leader_skip(std::string_view line, std::string_view leader);

// True when `text` holds nothing but the start of a continuation line: blanks
// and the leader's own characters in their places.
bool holds_only_leader(std::string_view text, std::string_view leader);

inline bool is_blank(char c) {
    return c == ' ' || c == '\t';
}
inline bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
inline bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
inline bool is_white_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace zobrik
