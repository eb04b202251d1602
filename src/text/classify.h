// Line classification: what kind of line each line is, and the leader that
// begins the continuation lines of its paragraph.
#pragma once

#include <cstdint>
#include <string_view>

#include "text/engine_state.h"

namespace zobrik {

// FileCleaner::classify_line classifies a line (ending in "\n") given its
// width, whether blank lines are pending before it, and the look-ahead line.
// It may rewrite the paragraph's leader_text and title_block_count, and sets
// forced_break when the paragraph must end before this line (never clears it).

// The width in columns of the line's leading blanks.
Count16 indent_width(std::string_view line);

// True for a line of at least 80 characters whose characters 73 to 80 are
// all digits (card-image sequence numbers).
bool has_sequence_numbers(std::string_view line);

}  // namespace zobrik
