/*
 * Replaces each "%s" by plain scanning rather than printf, so percent signs inside the argument,
 * or before any other letter, are copied as they stand.
 */
#include "base/text_format.h"

namespace zobrik {

std::string format_message(Message format, std::string_view argument) {
    const std::string_view text = format.view();
    std::string out;
    out.reserve(text.size() + argument.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's') {
            out.append(argument);
            ++i;
            continue;
        }
        out.push_back(text[i]);
    }
    return out;
}

}  // namespace zobrik
