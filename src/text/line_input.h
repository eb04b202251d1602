// Line input: the reader that hands the engine one tidied line at a time
// together with the line that follows it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/text_stream.h"
#include "text/engine.h"

namespace zobrik {

// Tidies a line in place: leading carriage returns and trailing spaces and
// tabs go; the final newline stays, and is added when force_newline is set.
void trim_line(std::string& line, bool force_newline);

// The line's width in columns (a tab advances to the next multiple of 8, the
// newline counts nothing); true when the line ends with a newline.
bool measure_line(const std::string& line, uint16_t& width);

// The engine's reader.  Gives the current line (or nullptr, with the reason
// in `why`), its width, and the look-ahead in `next` (empty after the last
// line).  Swaps the two input arrays on every call, so no line is copied.
const std::string* read_line(TextStream& stream, uint16_t& width, const std::string*& next,
                             ReadEnd& why);

// Forgets the reader's place, so that the next call starts a file.
void reset_reader();

}  // namespace zobrik
