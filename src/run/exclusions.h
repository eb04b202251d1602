// Files passed over by their extension (the excluded-extension list of the
// settings).
#pragma once

#include <string>
#include <string_view>

namespace zobrik {

// The extension of a name: the text after its last ".", where a leading "."
// starts none (.profile has none).  Empty when there is none.
std::string_view file_extension(std::string_view name);

// Compares an extension with a list entry, both in upper case.  An entry
// character "*" ends the comparison with "equal", "?" matches any character
// and, once the extension has ended, its end.  0 for equal, otherwise the
// difference of the first characters that differ (as signed 8-bit values).
int compare_extension(std::string_view extension, std::string_view entry);

// True when the name's extension, in upper case, equals an entry of the
// excluded-extension list.
bool is_excluded(std::string_view name);

}  // namespace zobrik
