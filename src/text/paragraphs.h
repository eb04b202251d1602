// Paragraph assembly (FileCleaner::clean_file, process_line and
// emit_blank_lines): the engine's loop over the lines of a file, the
// decision where a paragraph ends, and the writing of blank lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/line_kind.h"
#include "text/text_widths.h"

namespace zobrik {

// Copies the start of `source` into `destination` up to the column limit,
// cut after the last blank; returns the bytes kept (0 when no blank was
// found after the first character).
std::size_t copy_to_width(std::string& destination, std::string_view source, std::size_t limit,
                          TextWidths widths = TextWidths::Bytes);

}  // namespace zobrik
