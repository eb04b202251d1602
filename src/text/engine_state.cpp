/*
 * Compares text with a leader byte by byte at equal positions, a blank in the text passing for any
 * leader character.
 */
#include "text/engine_state.h"

namespace zobrik {

std::size_t leader_skip(std::string_view line, std::string_view leader) {
    std::size_t i = 0;
    while (i < leader.size() && i < line.size() && (is_blank(line[i]) || line[i] == leader[i]))
        ++i;
    return i;
}

bool holds_more_than_leader(std::string_view text, std::string_view leader) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (is_blank(text[i])) continue;
        // The position counts too: with leader "> ", the text " >" holds more.
        if (i < leader.size() && text[i] == leader[i]) continue;
        return true;
    }
    return false;
}

}  // namespace zobrik
