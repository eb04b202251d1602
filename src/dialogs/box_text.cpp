/*
 * Converts before shortening, so the width counts characters, not UTF-8 bytes.
 */
#include "dialogs/box_text.h"

#include "platform/cp437.h"

namespace zobrik {

std::string box_text(const std::string& text, std::size_t width) {
    return shorten_middle(cp437_from_utf8(text), width);
}

std::string inert_box_text(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 32) c = '?';
    return text;
}

}  // namespace zobrik
