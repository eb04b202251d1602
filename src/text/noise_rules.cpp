#include "text/noise_rules.h"

#include <climits>

#include "text/engine_state.h"

namespace zobrik {

void RuleList::add(SkipRule rule) {
    const char first = rule.prefix.empty() ? '\0' : rule.prefix.front();
    if (first_chars.size() >= kMaxFirstChars)
        first_char_filter = false;
    else if (first_chars.find(first) == std::string::npos) {
        first_chars.push_back(first);
        is_first_char[static_cast<unsigned char>(first)] = true;
    }
    rules.push_back(std::move(rule));
}

namespace {

// A decimal number as the C library reads one: an optional sign, then digits
// up to the first other character; no digits read as 0.  Values beyond 16
// bits are held at the nearest limit rather than wrapped.
int16_t read_count(std::string_view token) {
    std::size_t i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
    long value = 0;
    for (; i < token.size() && is_digit(token[i]); ++i) {
        value = value * 10 + (token[i] - '0');
        if (value > 40000) value = 40000;
    }
    if (negative) value = -value;
    if (value > SHRT_MAX) value = SHRT_MAX;
    if (value < SHRT_MIN) value = SHRT_MIN;
    return static_cast<int16_t>(value);
}

}  // namespace

std::optional<SkipRule> parse_rule_text(std::string_view value, std::string_view name_separators,
                                        std::string_view list_separators) {
    std::size_t start = value.find_first_not_of(list_separators);
    if (start == std::string_view::npos) return std::nullopt;
    value.remove_prefix(start);
    std::size_t end = value.find_first_of(name_separators);
    SkipRule rule;
    rule.prefix = std::string(value.substr(0, end));
    // A prefix that does not fit the record is refused rather than cut: a
    // shorter prefix would drop lines the rule never named.
    if (rule.prefix.empty() || rule.prefix.size() > kMaxRulePrefix) return std::nullopt;

    int16_t numbers[3] = {};
    int given = 0;
    if (end != std::string_view::npos) {
        std::string_view rest = value.substr(end + 1);
        while (given < 3) {
            std::size_t token_start = rest.find_first_not_of(list_separators);
            if (token_start == std::string_view::npos) break;
            rest.remove_prefix(token_start);
            std::size_t token_end = rest.find_first_of(list_separators);
            numbers[given++] = read_count(rest.substr(0, token_end));
            if (token_end == std::string_view::npos) break;
            rest.remove_prefix(token_end);
        }
    }
    switch (given) {
        case 0:
            rule.before = 1, rule.after_alone = 0, rule.after_more = 0;
            break;
        case 1:
            rule.before = numbers[0], rule.after_alone = 0, rule.after_more = 0;
            break;
        case 2:
            rule.before = numbers[0], rule.after_alone = rule.after_more = numbers[1];
            break;
        default:
            rule.before = numbers[0], rule.after_alone = numbers[1], rule.after_more = numbers[2];
    }
    return rule;
}

int visible_length(std::string_view rest) {
    int count = 0;
    for (char c : rest) {
        if (c == '\n') break;
        if (c == '\b') {
            if (count > 0) --count;
        } else if (is_blank(c) && count == 0) {
            // Blanks before anything visible do not count.
        } else {
            ++count;
        }
    }
    return count;
}

bool match_skip_rule(std::string_view line, const RuleList& rules, bool full_line, int16_t& before,
                     int16_t& after) {
    if (rules.rules.empty() || line.empty()) return false;
    if (rules.first_char_filter && !rules.is_first_char[static_cast<unsigned char>(line.front())])
        return false;
    for (const SkipRule& rule : rules.rules) {
        // Most rules differ from the line in their first character, and
        // are passed over without a comparison.
        if (line.size() < rule.prefix.size() ||
            (!rule.prefix.empty() && rule.prefix.front() != line.front()) ||
            line.compare(0, rule.prefix.size(), rule.prefix) != 0)
            continue;
        if (visible_length(line.substr(rule.prefix.size())) == 0) {
            before = rule.before;
            after = rule.after_alone;
            return true;
        }
        if (!full_line) {
            before = rule.before;
            after = rule.after_more;
            return true;
        }
    }
    return false;
}

}  // namespace zobrik
