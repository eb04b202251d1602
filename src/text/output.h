// Output: every line the engine produces reaches the output stream here,
// right-justified first when -J asks for it.
#pragma once

#include <string>

#include "text/line_kind.h"

namespace zobrik {

// Writes the assembled paragraph line (tidied, with a newline) and empties
// it.  A line that holds nothing but its leader is dropped, not written.
void flush_paragraph(bool justify, LineKind kind);

// Writes one line; with -J in force and `justify` set, it is justified first.
// A failed write ends the run (code 3).
void write_output_line(std::string& line, bool justify, LineKind kind);

// Writes a line that needs no justification, as it stands.
void write_line_as_it_stands(const std::string& line);

// Adds blanks between the words of a full line (ending in "\n") until it is
// MaxLineLength characters long; gaps after a sentence end get theirs first.
void justify_line(std::string& line, LineKind kind);

}  // namespace zobrik
