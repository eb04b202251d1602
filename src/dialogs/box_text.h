// Text from outside (file names, paths, set patterns) as a box shows it.
#pragma once

#include <cstddef>
#include <string>

namespace zobrik {

// `text` in code page 437, one byte a character (UTF-8 turned into its code
// page 437 forms), shortened in the middle with "..." to at most `width`
// characters, so that its end still shows.
std::string box_text(const std::string& text, std::size_t width);

}  // namespace zobrik
