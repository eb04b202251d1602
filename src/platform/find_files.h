// Directory searches as DOS find-first and find-next make them.
//
// A search takes a pattern (a path whose last part may hold the wildcards *
// and ?, compared without regard to case; "*.*" matches every name) and an
// attribute mask.  Ordinary files are found with any mask; the mask adds
// hidden entries (names that begin with "."), and directories.  Only
// regular files and directories are ever found: links, devices, FIFOs and
// sockets are passed over, and a link is never followed.  "." and ".." are
// not entries, and a name that begins with "." is matched only by a
// pattern that begins with "." too.
//
// The names of the directory are taken when the search begins and handed out
// in byte order; an entry renamed or removed after that is passed over, and
// one added after it is not seen.  So a search is not disturbed by the
// renames that the program makes in the directory it searches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zobrik {

inline constexpr uint8_t kAttrReadOnly = 0x01;   // the owner may not write
inline constexpr uint8_t kAttrHidden = 0x02;     // the name begins with "."
inline constexpr uint8_t kAttrSystem = 0x04;     // never
inline constexpr uint8_t kAttrVolume = 0x08;     // never
inline constexpr uint8_t kAttrDirectory = 0x10;  // a directory
inline constexpr uint8_t kAttrArchive = 0x20;    // every regular file

// The find data of one search: what DOS gives for the entry found, a little
// more that a replacement file must keep, and the search position.
struct FindState {
    uint8_t attributes = 0;
    uint16_t time = 0;  // packed DOS time of the last write (local)
    uint16_t date = 0;  // packed DOS date of the last write (local)
    int64_t size = -1;  // bytes; -1 marks a search that has not started
    std::string name;   // as stored

    unsigned permissions = 0;  // permission bits (mode & 07777)
    unsigned owner = 0;
    unsigned group = 0;

    // The search position, kept between the calls.
    std::string directory;     // with its trailing "/", or empty for the current one
    std::string name_pattern;  // the last part of the pattern
    uint8_t mask = 0;
    std::vector<std::string> listing;
    std::size_t next = 0;
};

// Begins a search and finds its first entry.  0 when one was found, or the
// DOS code: 3 path not found (the directory cannot be read), 18 no more files.
int find_first(const std::string& pattern, uint8_t mask, FindState& state);

// Finds the next entry of the search that state holds: 0, or 18.
int find_next(FindState& state);

// Matches a name against a pattern of * and ?, ignoring the case of ASCII
// letters.  A pattern that ends in ".*" also matches a name without a dot
// ("*.*" matches README, REPORT.* matches REPORT).
bool wildcard_match(std::string_view pattern, std::string_view name);

}  // namespace zobrik
