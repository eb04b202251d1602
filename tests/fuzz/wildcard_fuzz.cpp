// The pattern matcher on any pattern and name (the input: the pattern, a
// NUL, the name).  Checked against a matcher written here from the rules
// alone: "*" any run of characters, "?" any one, ASCII letters without
// regard to case, and a pattern ending in ".*" also taking a name without a
// dot.  A name with no wildcards matches itself in any case.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "platform/find_files.h"

namespace zobrik::fuzz {
namespace {

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// Table of which pattern prefixes match which name prefixes.
bool expected_plain(std::string_view pattern, std::string_view name) {
    std::vector<std::vector<bool>> match(pattern.size() + 1,
                                         std::vector<bool>(name.size() + 1, false));
    match[0][0] = true;
    for (std::size_t p = 1; p <= pattern.size(); ++p) {
        const char c = pattern[p - 1];
        for (std::size_t n = 0; n <= name.size(); ++n) {
            if (c == '*')
                match[p][n] = match[p - 1][n] || (n > 0 && match[p][n - 1]);
            else if (n > 0)
                match[p][n] = match[p - 1][n - 1] && (c == '?' || lower(c) == lower(name[n - 1]));
        }
    }
    return match[pattern.size()][name.size()];
}

bool expected_match(std::string_view pattern, std::string_view name) {
    if (expected_plain(pattern, name)) return true;
    return pattern.ends_with(".*") && name.find('.') == std::string_view::npos &&
           expected_plain(pattern.substr(0, pattern.size() - 2), name);
}

}  // namespace
}  // namespace zobrik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace zobrik;
    using namespace zobrik::fuzz;
    if (size > 512) return 0;  // the table grows with the square of the length
    Input input(data, size);
    const std::string_view pattern = input.until('\0');
    const std::string_view name = input.rest();
    const bool matched = wildcard_match(pattern, name);
    FUZZ_CHECK(matched == expected_match(pattern, name),
               std::string(matched ? "matched" : "missed") + ": " + shown(pattern) + " against " +
                   shown(name));
    if (name.find_first_of("*?") == std::string_view::npos) {
        std::string flipped(name);
        for (char& c : flipped)
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) c ^= 0x20;
        FUZZ_CHECK(wildcard_match(flipped, name), "a name missed itself: " + shown(name));
    }
    return 0;
}
