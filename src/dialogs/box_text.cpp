#include "dialogs/box_text.h"

#include "platform/cp437.h"

namespace zobrik {

std::string box_text(const std::string& text, std::size_t width) {
    return shorten_middle(cp437_from_utf8(text), width);
}

}  // namespace zobrik
