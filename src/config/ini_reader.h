// Reading single values out of ZOBRIK.INI.
//
// The file as this reader understands it:
//   - Lines of at most 126 characters before their line end.  A longer line
//     ends the search there, as if the file ended; so does a NUL byte, which
//     no text file holds.  CR LF and LF both end a line; Ctrl-Z ends the text.
//   - A section starts at the first line that is exactly "[" name "]"
//     (letter case as asked for, nothing before or after).  Its body runs up
//     to the first empty line (no characters at all) or the end of the file;
//     another header does not end it.
//   - An entry is a body line that begins with the key (compared over the
//     key's length, case included) and holds an "=".  So the line for Skip10
//     is an entry for Skip1 too, and the first entry of the body wins.  Its
//     value is everything after its first "=", blanks included.
//   - A body line that begins with the key but holds no "=" is no entry; it
//     is passed over like a comment and the search goes on below it.
//
// Every lookup opens the file, searches it and closes it; the reader never
// writes.  A lookup memory makes runs of keys asked in the order in which
// they stand (Skip1, Skip2, ...) cost one line read each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zobrik {

// Longest line, in characters before its line end, that the reader takes.
inline constexpr std::size_t kMaxIniLine = 126;

// Puts the value of `key` in [`section`] of the file at `path`, or the
// default when the file cannot be read or holds no such entry, into `out`,
// cut to `max_length` characters.  Returns the length of what it put there.
// A key present with an empty value gives an empty text, not the default.
std::size_t profile_get_string(std::string_view section, std::string_view key,
                               std::string_view default_text, std::string& out,
                               std::size_t max_length, const std::string& path);

// The value read as a decimal number: leading white space and a sign
// allowed, digits up to the first other character, 0 when there are none.
// The default when the file cannot be read, the key is missing or its value
// is empty.
//
// Results are 16 bits.  The callers keep most numbers in unsigned 16-bit
// fields, so every value from -32768 to 65535 comes back as its own 16 bits
// (40000 and -25536 are the same result; -1 is 65535 to such a field).
// Beyond that range a number is held at the nearest end: 70000 gives 65535,
// -70000 gives -32768, rather than some wrapped-around value.
int16_t profile_get_int(std::string_view section, std::string_view key, int16_t default_value,
                        const std::string& path);

// Forgets the lookup memory, so that the next lookup searches from the top.
void clear_profile_memory();

// Lines read by all lookups so far; shows what the lookup memory saves.
uint64_t profile_lines_read();

}  // namespace zobrik
