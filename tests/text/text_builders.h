// Builders for engine fixtures: lines of an exact width, numbered words, a
// text with CR LF line ends.
#pragma once

#include <stdexcept>
#include <string>

namespace zobrik::test {

// The text with CR LF line ends: a CR before every LF that has none.
inline std::string with_crlf(const std::string& text) {
    std::string crlf;
    crlf.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) crlf.push_back('\r');
        crlf.push_back(text[i]);
    }
    return crlf;
}

// Single-spaced words of an exact width in columns, ending in a word.
inline std::string filler(std::size_t width) {
    static const char* const words[] = {"lorem", "ipsum",       "dolor",      "sit",
                                        "amet",  "consectetur", "adipiscing", "elit",
                                        "sed",   "eiusmod",     "tempor",     "magna"};
    std::string line;
    for (std::size_t i = 0;; ++i) {
        std::string word = words[i % 12];
        std::size_t need = line.empty() ? word.size() : line.size() + 1 + word.size();
        // Leave no gap too small for a word: stretch the last one instead.
        if (need + 4 > width) {
            std::size_t room = width - (line.empty() ? 0 : line.size() + 1);
            if (!line.empty()) line += ' ';
            line += std::string(room, 'x');
            break;
        }
        if (!line.empty()) line += ' ';
        line += word;
    }
    if (line.size() != width) throw std::logic_error("filler width");
    return line;
}

// Nine-letter words "alphabet1", "alphabet2", ... joined by single blanks.
inline std::string words9(int first, int last) {
    std::string text;
    for (int i = first; i <= last; ++i) {
        if (!text.empty()) text += ' ';
        text += "alphabet" + std::to_string(i);
    }
    return text;
}

inline std::string spaces(std::size_t n) {
    return std::string(n, ' ');
}

}  // namespace zobrik::test
