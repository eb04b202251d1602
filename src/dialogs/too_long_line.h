// The Too Long Line dialog: a line of the file does not fit into the input
// arrays (ArraySize).
#pragma once

#include <cstdint>
#include <string>

namespace zobrik {

// The new ArraySize for the text typed at "Enter new size: " (a decimal
// number: leading blanks, a sign, digits up to the first other character;
// no digits read as 0), as an unsigned 16-bit number: the number when it is
// greater than ArraySize + 32, else ArraySize + 32; never beyond 65535.
uint16_t new_array_size(const std::string& typed, uint16_t array_size);

// Asks " Too Long Line " with Stop, sKip file and Increase size, and returns
// a TooLongAnswer (text/engine.h).  "Increase size" asks for the new size in
// a small shadowed box and enlarges settings.ArraySize; the caller then
// cleans the same file again.  `name` is the file's.  When no key can come
// any more the answer is "Stop".
int too_long_line_dialog(const std::string& name);

}  // namespace zobrik
