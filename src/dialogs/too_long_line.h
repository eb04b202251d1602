// The Too Long Line dialog: a line of the file does not fit into the input
// arrays (ArraySize).
#pragma once

#include <cstdint>
#include <string>

#include "dialogs/ui.h"

namespace zobrik {

// The new ArraySize for the text typed at "Enter new size: " (a decimal
// number: leading blanks, a sign, digits up to the first other character;
// no digits read as 0), as an unsigned 16-bit number: the number when it is
// greater than ArraySize + 32, else ArraySize + 32; never beyond 65535.
uint16_t new_array_size(const std::string& typed, uint16_t array_size);

// Answers of too_long_line_dialog.
inline constexpr int kTooLongLineStop = 0;
inline constexpr int kTooLongLineSkip = 1;
inline constexpr int kTooLongLineIncrease = 2;

// Asks " Too Long Line " about the file with Stop, sKip file and Increase
// size.  "Increase size" asks for the new size in a small shadowed box and
// stores it in `array_size` (new_array_size); the caller then cleans the
// same file again with larger arrays.  When no key can come any more the
// answer is "Stop".
int too_long_line_dialog(Ui& ui, const std::string& file_name, uint16_t& array_size);

}  // namespace zobrik
