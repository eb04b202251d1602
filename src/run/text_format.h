// Formatting the program's own texts into strings.
#pragma once

#include <string>

namespace zobrik {

// printf into a string.  Only the program's own formats are ever given;
// text from outside is passed as an argument.
std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace zobrik
