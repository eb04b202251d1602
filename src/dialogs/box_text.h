// Text from outside (file names, paths, set patterns) as a box shows it.
#pragma once

#include <cstddef>
#include <string>

namespace zobrik {

// `text` in code page 437, one byte a character (UTF-8 turned into its code
// page 437 forms), shortened in the middle with "..." to at most `width`
// characters, so that its end still shows.
std::string box_text(const std::string& text, std::size_t width);

// Text from outside for a box whose print acts on control characters: each
// of them (a backspace, a tab, a line feed in a file name) shows as "?", so
// that none moves the print out of the box.
std::string inert_box_text(std::string text);

}  // namespace zobrik
