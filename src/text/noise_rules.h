// Noise-line rules: the lines that an on-line service prints for the
// terminal (prompts, banners, status lines) and that mean nothing in a saved
// capture.  A rule names the text such a line begins with and how many lines
// around it go with it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zobrik {

struct SkipRule {
    int16_t before = 1;       // pending blank lines before the noise line dropped with it
    int16_t after_alone = 0;  // lines after it dropped when it holds nothing but the prefix
    int16_t after_more = 0;   // lines after it dropped when more text follows the prefix
    std::string prefix;       // the text a noise line begins with, at most 78 characters
};

inline constexpr std::size_t kMaxRulePrefix = 78;
inline constexpr std::size_t kMaxFirstChars = 50;

// The rules of the selected service, in key order, with the set of their
// first characters that lets most lines pass without a search.
struct RuleList {
    std::vector<SkipRule> rules;
    std::string first_chars;                // distinct first characters of the prefixes
    bool first_char_filter = true;          // off for good once a 51st first character came along
    std::array<bool, 256> is_first_char{};  // first_chars as a table, for the per-line test

    void add(SkipRule rule);
    bool empty() const { return rules.empty(); }
};

// Reads a rule from its INI value: the prefix up to the next name separator,
// then up to three numbers.  Nothing when no prefix is left after the leading
// separators, or when the prefix is longer than 78 characters.
std::optional<SkipRule> parse_rule_text(std::string_view value, std::string_view name_separators,
                                        std::string_view list_separators);

// Finds the rule for a line (which ends in "\n"); fills the before and after
// counts of the rule that applies.  Under full_line (FullLine) a rule takes
// only a line that holds nothing visible after its prefix.
bool match_skip_rule(std::string_view line, const RuleList& rules, bool full_line,
                     int16_t& before, int16_t& after);

// The characters of `rest` that would stay visible on a terminal: leading
// blanks and characters erased by backspaces do not count.
int visible_length(std::string_view rest);

}  // namespace zobrik
