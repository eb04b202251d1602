// File extensions that are never cleaned ([Exclude] of ZOBRIK.INI).
//
// An extension is the text after the last "." of a file name; a leading "."
// does not start one (.profile has none), and neither does a "." that ends
// the name.  Extensions may be of any length and are compared whole, without
// regard to letter case.  A list entry may hold "?" (any one character) and
// "*" (anything from there on).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zobrik {

// The excluded extensions, ready for is_excluded: sorted by byte value,
// with the entries holding wildcards set aside.
class ExcludedExtensions {
  public:
    ExcludedExtensions() = default;
    // Takes the entries in upper case; an entry may stand twice.
    explicit ExcludedExtensions(std::vector<std::string> entries);

    const std::vector<std::string>& entries() const { return sorted_; }  // sorted
    bool empty() const { return sorted_.empty(); }

    // True when the upper-case extension matches an entry.
    bool contains(const std::string& extension) const;

  private:
    std::vector<std::string> sorted_;
    std::vector<std::string> wildcards_;  // those of them holding "?" or "*"
};

// Compares an extension with a list entry, both upper case: 0 when the entry
// matches, otherwise the sign of the first differing pair (the extension's
// character minus the entry's, as signed 8-bit values).  A "?" of the entry
// beyond the end of the extension matches nothing, as on DOS, so the entry
// B?? matches B, BA and BAK alike.
int compare_extension(std::string_view extension, std::string_view entry);

// The extension of a file name (the part after its last "/" is looked at),
// as it stands; empty when it has none.
std::string_view file_extension(std::string_view name);

// True when the name's extension is in the excluded list.
bool is_excluded(std::string_view name, const ExcludedExtensions& excluded);

}  // namespace zobrik
