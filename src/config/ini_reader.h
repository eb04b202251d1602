// Reading single values out of ZOBRIK.INI.
//
// The file is read once into an IniFile; every lookup then searches it in
// memory.  The file as this reader understands it:
//   - Lines of at most 126 characters before their line end.  A longer line
//     ends the text there, as if the file ended; so does a NUL byte, which
//     no text file holds.  CR LF and LF both end a line (a lone CR is a
//     character); Ctrl-Z ends the text.  A UTF-8 byte-order mark at the
//     start of the file is passed over.
//   - A section starts at the first line that is "[" name "]", blanks
//     around the line and around the name allowed; names match without
//     regard to letter case.  Its body runs up to the first empty line (no
//     characters at all) or the end of the text; another header does not
//     end it.
//   - An entry is a body line that begins, after its blanks, with the key
//     (compared over the key's length, letter case ignored) and holds an
//     "=".  So the line for Skip10 is an entry for Skip1 too, and the first
//     entry of the body wins.  Its value is everything after its first "=",
//     blanks included.
//   - A body line that begins with the key but holds no "=" is no entry; it
//     is passed over like a comment and the search goes on below it.
//
// The reader never writes the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace zobrik {

// Longest line, in characters before its line end, that the reader takes.
inline constexpr std::size_t kMaxIniLine = 126;

// The readable lines of an INI file, and where each section's body begins.
class IniFile {
  public:
    // No file at all: every key is missing.
    IniFile() = default;

    // The text of a file.
    static IniFile from_bytes(std::string_view bytes);

    // The file at `path`; no file (every key missing) when it cannot be
    // opened.  A read that fails part way counts as the end of the text.
    static IniFile read(FileSystem& fs, const std::string& path);

    // The value of the entry for `key` in [`section`], or nothing when the
    // section or the entry is missing (an empty key is always missing).
    std::optional<std::string_view> look_up(std::string_view section, std::string_view key) const;

    // True when the file has a header for the section.
    bool has_section(std::string_view section) const;

  private:
    // Splits the text into lines, up to where the readable text ends.
    explicit IniFile(std::string_view bytes);

    std::vector<std::string> lines_;
    // Section name (trimmed, upper case) -> index of the first line of its
    // body; only the first header of a name counts.
    std::map<std::string, std::size_t, std::less<>> bodies_;
};

// Puts the value of `key` in [`section`], or the default when the file
// holds no such entry, into `out`, cut to `max_length` characters.  Returns
// the length of what it put there.  A key present with an empty value gives
// an empty text, not the default.
std::size_t profile_get_string(const IniFile& ini, std::string_view section, std::string_view key,
                               std::string_view default_text, std::string& out,
                               std::size_t max_length);

// The value read as a decimal number: leading white space and a sign
// allowed, digits up to the first other character, 0 when there are none.
// The default when the key is missing or its value is empty.
//
// Results are 16 bits.  The callers keep most numbers in unsigned 16-bit
// fields, so every value from -32768 to 65535 comes back as its own 16 bits
// (40000 and -25536 are the same result; -1 is 65535 to such a field).
// Beyond that range a number is held at the nearest end: 70000 gives 65535,
// -70000 gives -32768, rather than some wrapped-around value.
int16_t profile_get_int(const IniFile& ini, std::string_view section, std::string_view key,
                        int16_t default_value);

// True when the text is a decimal number and nothing else: blanks around
// it and a sign allowed, at least one digit.
bool is_decimal_number(std::string_view text);

}  // namespace zobrik
