// Formatting the program's own texts into strings.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "base/message.h"

namespace zobrik {

// printf into a string.  The format is a Message, so it is always one of
// the program's own literals; text from outside is passed as an argument.
// The arguments must be those that the format's conversions name.
template <typename... Arguments>
std::string format_text(Message format, Arguments... arguments) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    const int length = std::snprintf(nullptr, 0, format.c_str(), arguments...);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<std::size_t>(length) + 1);
        std::snprintf(text.data(), text.size(), format.c_str(), arguments...);
        text.resize(static_cast<std::size_t>(length));
    }
#pragma GCC diagnostic pop
    return text;
}

// The message with `argument` in place of its "%s" (a message holds at most
// that one conversion).
std::string format_message(Message format, std::string_view argument);

}  // namespace zobrik
