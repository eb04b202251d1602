// Paragraph assembly: the engine's loop over the lines of a file, the
// decision where a paragraph ends, and the writing of blank lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/line_kind.h"

namespace zobrik {

// Handles one line that is neither blank nor noise.
void process_line(const std::string& line, uint16_t& pending_blanks, bool& paragraph_open,
                  uint16_t width, std::string_view next);

// Writes the pending blank lines (at most MaxAdjacentBlankLines of them),
// as the leader without its trailing blanks when with_leader is set.
void emit_blank_lines(uint16_t& pending_blanks, bool with_leader);

// Copies the start of `source` into `destination` up to the column limit,
// cut after the last blank; returns the characters kept (0 when no blank
// was found after the first character).
std::size_t copy_to_width(std::string& destination, std::string_view source, std::size_t limit);

}  // namespace zobrik
