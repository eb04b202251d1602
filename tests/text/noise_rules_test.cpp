// Noise-line rules: reading them from their text, matching lines, and what
// dropping a noise line does to the blank lines and lines around it.
#include <gtest/gtest.h>

#include "text/engine_fixture.h"
#include "text/noise_rules.h"

namespace zobrik::test {
namespace {

// A missing first number becomes 1 and a missing second 0, while a missing third copies the
// second: "Menu;0 3" gives 0, 3, 3. Text that is no number reads as 0, and 99999 is held at 32767.
TEST(RuleText, NumbersFillInTheirDefaults) {
    struct Case {
        const char* value;
        const char* prefix;
        int before, alone, more;
    };
    // Separators and blanks before the prefix are skipped, but a blank at its end belongs to it,
    // as in "Press RETURN ".
    const Case cases[] = {
        {"MORE", "MORE", 1, 0, 0},
        {"  ;MORE?;", "MORE?", 1, 0, 0},
        {"Press RETURN ;2", "Press RETURN ", 2, 0, 0},
        {"Menu;0 3", "Menu", 0, 3, 3},
        {"Menu;0;3;\t5", "Menu", 0, 3, 5},
        {"Menu;x;-1", "Menu", 0, -1, -1},
        {"Menu;99999", "Menu", 32767, 0, 0},
    };
    for (const Case& c : cases) {
        auto rule = parse_rule_text(c.value, ";", "; \t");
        // The assertion has to come before the checks below, which dereference the rule.
        ASSERT_TRUE(rule) << c.value;
        EXPECT_EQ(rule->prefix, c.prefix) << c.value;
        EXPECT_EQ(rule->before, c.before) << c.value;
        EXPECT_EQ(rule->after_alone, c.alone) << c.value;
        EXPECT_EQ(rule->after_more, c.more) << c.value;
    }
}

// With "|" as the separator, a semicolon is an ordinary character of the prefix. A text of nothing
// but separators and blanks gives no rule, and 78 characters is the longest prefix accepted.
TEST(RuleText, OtherSeparatorAndRefusedPrefixes) {
    auto rule = parse_rule_text("a;b|2", "|", "| \t");
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->prefix, "a;b");
    EXPECT_EQ(rule->before, 2);
    EXPECT_FALSE(parse_rule_text(" ; ", ";", "; \t"));
    EXPECT_TRUE(parse_rule_text(std::string(78, 'p'), ";", "; \t"));
    EXPECT_FALSE(parse_rule_text(std::string(79, 'p'), ";", "; \t"));
}

// The filter may only save work, never change which lines match. The fifty prefixes run from "A"
// to "r", so "~" is the fifty-first first character; it turns the filter off, and its rule must
// still be found.
TEST(RuleList, FirstCharacterFilterGivesUpBeyondFiftyCharacters) {
    RuleList list;
    for (int i = 0; i < 50; ++i)
        list.add(SkipRule{1, 0, 0, std::string(1, char('A' + i))});
    EXPECT_TRUE(list.first_char_filter);
    int16_t before = 0, after = 0;
    EXPECT_FALSE(match_skip_rule("~tilde\n", list, true, before, after));
    list.add(SkipRule{1, 0, 0, "~tilde"});
    EXPECT_FALSE(list.first_char_filter);
    EXPECT_TRUE(match_skip_rule("~tilde\n", list, true, before, after));
}

TEST(VisibleLength, BackspacesAndLeadingBlanksDoNotCount) {
    EXPECT_EQ(visible_length("\n"), 0);
    EXPECT_EQ(visible_length("   \t \n"), 0);
    // Six backspaces erase the five characters of the prompt and the blank before it; with only
    // two, "[Y/" is left, which counts 3.
    EXPECT_EQ(visible_length(" [Y/n]\b\b\b\b\b\b\n"), 0);
    EXPECT_EQ(visible_length(" [Y/n]\b\b\n"), 3);
    // Backspaces with nothing before them do not push the count below zero, and a blank between
    // words counts.
    EXPECT_EQ(visible_length("\b\bab c\n"), 4);
}

// The rules are given as text and read with the default separators' form,
// "prefix;before;alone;more". full_line comes last with a default, so a case names it only to turn
// it off.
struct NoiseCase {
    const char* name;
    std::vector<const char*> rules;
    std::string input, expected;
    bool changed;
    bool full_line = true;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NoiseCase; without it a failing case would be shown as raw bytes.
void PrintTo(const NoiseCase& c, std::ostream* os) {
    *os << c.name;
}

class NoiseTest : public EngineTest, public ::testing::WithParamInterface<NoiseCase> {};

TEST_P(NoiseTest, DropsNoiseAndCountsWhatMatters) {
    const NoiseCase& c = GetParam();
    RuleList rules;
    // Rules are added in the order listed, which decides between overlapping prefixes: "MO;0;0"
    // before "MORE;0;1" keeps the line after "MORE", where the second rule would drop it.
    for (const char* value : c.rules)
        rules.add(*parse_rule_text(value, ";", "; \t"));
    settings_.FullLine = c.full_line;
    CleanResult result = clean_text(settings_, c.input, rules);
    EXPECT_EQ(result.output, c.expected);
    // Dropping just the noise line does not count as a change; taking or adding blank lines around
    // it, or dropping counted lines after it, does. A count that runs past the end of the text, or
    // a negative one that drops the rest, leaves the flag false.
    EXPECT_EQ(result.changed, c.changed);
}

// The last argument turns each case's name into its test name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, NoiseTest,
    ::testing::Values(
        NoiseCase{
            "drops_line_and_blank_before", {"MORE"}, "text\n\nMORE\nnext\n", "text\nnext\n", true},
        NoiseCase{
            "after_text_only_the_line_goes", {"MORE"}, "text\nMORE\nnext\n", "text\nnext\n", false},
        NoiseCase{
            "full_line_keeps_longer_lines", {"MORE"}, "MORE please\n", "MORE please\n", false},
        NoiseCase{"without_full_line_longer_lines_go",
                  {"MORE"},
                  "a\nMORE please\nb\n",
                  "a\nb\n",
                  false,
                  false},
        NoiseCase{"erased_prompt_counts_as_alone",
                  {"MORE"},
                  "a\nMORE [Y/n]\b\b\b\b\b\b\nb\n",
                  "a\nb\n",
                  false},
        NoiseCase{
            "lines_after_are_dropped_unseen", {"Menu;0;2"}, "a\nMenu\n\nMORE\nb\n", "a\nb\n", true},
        NoiseCase{"more_text_uses_the_third_count",
                  {"Menu;0;0;1"},
                  "a\nMenu: pick one\nx\nb\n",
                  "a\nb\n",
                  true,
                  false},
        NoiseCase{"running_past_the_end_is_no_change", {"Menu;0;5"}, "a\nMenu\nx\n", "a\n", false},
        NoiseCase{"negative_before_adds_blank_lines",
                  {"Banner;-2"},
                  "a\n\nBanner\nb\n",
                  "a\n\n\n\nb\n",
                  true},
        NoiseCase{"negative_after_drops_the_rest", {"Bye;0;-1"}, "a\nBye\nx\ny\n", "a\n", false},
        NoiseCase{"first_rule_in_key_order_wins",
                  {"MO;0;0", "MORE;0;1"},
                  "MORE\nx\n",
                  "x\n",
                  false,
                  false},
        NoiseCase{"prefix_is_matched_with_its_case", {"MORE"}, "More\n", "More\n", false},
        NoiseCase{"indented_noise_never_matches", {"MORE"}, "  MORE\n", "  MORE\n", false},
        NoiseCase{"no_rules_drop_nothing", {}, "MORE\n", "MORE\n", false}),
    [](const ::testing::TestParamInfo<NoiseCase>& param_info) { return param_info.param.name; });

}  // namespace
}  // namespace zobrik::test
