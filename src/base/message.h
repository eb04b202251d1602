// The program's own message texts.
//
// Every text that the program shows as a message, and every printf format
// it uses, is a Message.  Only a string literal can make one (the
// constructor runs at compile time), so no text from outside (a file name,
// a line of a file, an INI value) can ever become a format: such text is
// always the argument.
#pragma once

#include <cstddef>
#include <string_view>

namespace zobrik {

class Message {
  public:
    constexpr Message() = default;
    template <std::size_t N>
    consteval Message(const char (&text)[N]) : text_(text) {}  // NOLINT: literals convert

    constexpr const char* c_str() const { return text_; }
    constexpr std::string_view view() const { return text_; }
    constexpr bool empty() const { return text_[0] == '\0'; }

    friend constexpr bool operator==(Message a, Message b) { return a.view() == b.view(); }

  private:
    const char* text_ = "";
};

}  // namespace zobrik
