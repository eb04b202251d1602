// Code page 437, the PC's character set, and its Unicode forms.
//
// Everything above the platform writes code page 437 bytes into video
// memory; this one table turns them into what a terminal can draw.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zobrik {

// The Unicode character drawn for each code page 437 byte.  Byte 0 is drawn
// as a blank, as the PC shows it.
extern const std::array<char32_t, 256> kCp437ToUnicode;

// The code page 437 byte of a Unicode character, or -1 when it has none.
int cp437_from_unicode(char32_t code_point);

// Appends the UTF-8 form of a Unicode character.
void append_utf8(std::string& out, char32_t code_point);

}  // namespace zobrik
