// Code page 437, the PC's character set, and its Unicode forms.
//
// Everything above the platform writes code page 437 bytes into video
// memory; this one table turns them into what a terminal can draw.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zobrik {

// The Unicode character drawn for each code page 437 byte.  Byte 0 is drawn
// as a blank, as the PC shows it.
extern const std::array<char32_t, 256> kCp437ToUnicode;

// The code page 437 byte of a Unicode character, or -1 when it has none.
int cp437_from_unicode(char32_t code_point);

// Appends the UTF-8 form of a Unicode character.
void append_utf8(std::string& out, char32_t code_point);

// Text from outside (a file name, a path) as code page 437 bytes for the
// screen: valid UTF-8 is turned character by character into its code page
// 437 form, "?" for a character that has none; anything else is taken to be
// code page 437 already and kept as it is.  One byte a character after.
std::string cp437_from_utf8(std::string_view text);

// `text` in at most `width` characters: a longer one keeps its beginning
// and, a little longer, its end, with "..." between (the end of a file name
// tells most).  A width under 5 keeps the end alone.
std::string shorten_middle(std::string_view text, std::size_t width);

}  // namespace zobrik
