// How the width of a text is counted.  A text that is valid UTF-8 and holds
// characters past ASCII is measured in terminal columns (a wide character
// takes two, a combining mark none); every other text (CP437, Latin-1, plain
// ASCII) counts one column a byte, as it always has.  The choice is made for
// the whole text before it is cleaned, since one invalid byte anywhere makes
// every byte count one.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/failure.h"
#include "platform/file_handle.h"
#include "platform/file_system.h"

namespace zobrik {

enum class TextWidths { Bytes, Columns };

class PieceSurvey;

// Tells a text's widths from its bytes, fed in pieces of any size (a
// character may be cut between two pieces).
class WidthScan {
  public:
    void feed(std::string_view bytes);
    // Columns when every byte fed so far forms valid UTF-8, with at least
    // one character past ASCII and none cut off at the end.
    TextWidths widths() const;

  private:
    bool valid_ = true;
    bool multi_byte_ = false;
    int follow_ = 0;      // continuation bytes still owed by the character begun
    char32_t code_ = 0;   // the code point being gathered
    char32_t least_ = 0;  // the smallest code point its length may carry
};

TextWidths text_widths(std::string_view text);

// How a file's text is measured where that is told as it is read: the
// engine takes it by bytes until a block of it holds a byte past ASCII, and
// asks then, before it measures a line of that block (the answer reads the
// whole file once through, as file_text_widths does).  A text of ASCII
// alone is measured alike either way, so it is read only once.
using WidthsMeasure = std::function<Result<TextWidths>()>;

// Reads the file to its end and tells its widths; a read error comes back
// as the failure that ends the run.  Every byte read is also fed to
// `survey` when there is one.
Result<TextWidths> file_text_widths(FileHandle& file, PieceSurvey* survey = nullptr);

// The same for the file at `path`, read once through a handle of its own
// (the engine streams the text from another); nullopt when no handle can be
// opened, as when another program has taken the name away meanwhile.
Result<std::optional<TextWidths>> file_text_widths(FileSystem& fs, const std::string& path,
                                                   PieceSurvey* survey = nullptr);

// The measurement of the file at `path` as the engine asks for it (a file
// that cannot be opened by then is measured by bytes).
WidthsMeasure file_widths_measure(FileSystem& fs, std::string path);

// The bytes of the UTF-8 character that begins with `lead` (1 for a byte
// that begins none).
inline std::size_t utf8_length(char lead) {
    const unsigned char c = static_cast<unsigned char>(lead);
    return c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
}

// The width in columns of a piece of a Columns text: a tab advances to the
// next multiple of 8, every other ASCII byte takes one column, and every
// other character its terminal width.
std::size_t utf8_columns(std::string_view text);

}  // namespace zobrik
