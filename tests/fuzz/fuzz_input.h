// What every fuzz target shares: reading choices off the front of the input,
// and the property check that stops the run with the input that broke it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace zobrik::fuzz {

// The input, taken from the front: choices first, the text last.
class Input {
  public:
    Input(const uint8_t* data, std::size_t size)
        : bytes_(reinterpret_cast<const char*>(data), size) {}

    bool empty() const { return at_ >= bytes_.size(); }
    // The next byte; 0 once the input has run out.
    uint8_t byte() { return empty() ? 0 : static_cast<uint8_t>(bytes_[at_++]); }
    bool flag() { return (byte() & 1) != 0; }
    // A number from `low` to `high`, from one or two bytes.
    int number(int low, int high) {
        const int span = high - low + 1;
        const int raw = span > 256 ? (byte() << 8 | byte()) : byte();
        return low + raw % span;
    }
    // Up to `count` bytes.
    std::string_view take(std::size_t count) {
        const std::string_view piece = bytes_.substr(at_, count);
        at_ += piece.size();
        return piece;
    }
    // The bytes up to the next `separator` (which is passed over), or to the end.
    std::string_view until(char separator) {
        const std::size_t end = bytes_.find(separator, at_);
        const std::string_view piece =
            bytes_.substr(at_, end == std::string_view::npos ? std::string_view::npos : end - at_);
        at_ = end == std::string_view::npos ? bytes_.size() : end + 1;
        return piece;
    }
    std::string_view rest() { return take(bytes_.size()); }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// Shown bytes: control characters and bytes above 126 as \xNN.
inline std::string shown(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\n') {
            out += "\\n\n";
        } else if (byte < 0x20 || byte > 0x7E || byte == '\\') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

[[noreturn]] inline void property_failed(const char* property, const std::string& detail) {
    std::fprintf(stderr, "failed property: %s\n%s\n", property, detail.c_str());
    std::abort();  // libFuzzer keeps the input that got here
}

}  // namespace zobrik::fuzz

// Checks a property of the code under test; `detail` is only built when it fails.
#define FUZZ_CHECK(condition, detail)                                          \
    do {                                                                       \
        if (!(condition)) ::zobrik::fuzz::property_failed(#condition, detail); \
    } while (false)
