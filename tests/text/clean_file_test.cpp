// The engine's behaviour on whole small files: what it writes and whether
// the file counts as changed.
#include <gtest/gtest.h>

#include <functional>

#include "text/engine_fixture.h"
#include "text/text_builders.h"

namespace zobrik::test {
namespace {

// One row of the tables below, and one test. The members are filled in by position, so their order
// has to match the rows.
struct CleanCase {
    // Becomes part of the test's name through case_name, so it may hold only letters, digits and
    // underscores and must not occur twice within one suite.
    const char* name;
    std::string input;
    std::string expected;
    // Stated by hand, because it does not follow from comparing input with expected output.
    // Dropping trailing blanks, or cutting twenty blank lines to ten, alters the text and yet is
    // expected to report no change. Moving a word to another line, or closing up two blanks
    // between words in a refilled paragraph, does count.
    bool changed;
    // Adjusts the settings for this row alone. It stands last and has a default that does nothing,
    // so most rows can leave it out and run with the fixture's settings.
    std::function<void(EngineSettings&)> setup = [](EngineSettings&) {};
};

// GoogleTest finds this overload through the namespace of CleanCase and uses it whenever it prints
// a parameter. Without it, the struct would be shown as a dump of its bytes.
void PrintTo(const CleanCase& c, std::ostream* os) {
    *os << c.name;
}

// EngineTest supplies the settings and clean_text; WithParamInterface adds GetParam to a fixture
// that has no parameter of its own.
class CleanFileTest : public EngineTest, public ::testing::WithParamInterface<CleanCase> {};

TEST_P(CleanFileTest, WritesExpectedTextAndChangeFlag) {
    const CleanCase& c = GetParam();
    // Has to run before clean_text, which is handed the settings. Each row gets a fixture object
    // of its own, so what one row sets does not reach the next.
    c.setup(settings_);
    CleanResult result = clean_text(settings_, c.input);
    EXPECT_EQ(result.output, c.expected);
    // Checked apart from the text, since a row can have the right output and the wrong flag. In
    // the rows with a long URL, a line far over the limit comes back as it was and must not count
    // as changed.
    EXPECT_EQ(result.changed, c.changed);
    // The outcome has to agree with the flag, so a run that ends in some third outcome fails even
    // when its text is right.
    EXPECT_EQ(result.outcome, c.changed ? Outcome::Changed : Outcome::Unchanged);
}

// Counting filler(n) as n characters, the expected breaks put the fixture's line limit at 75.
// After L70, " tem" makes 74 and moves up, while " incididunt" would make 85 and stays below. In
// the row with a one-letter word, " tem a" makes 76, one too many, so the "a" goes to a line of
// its own.
const std::string L70 = filler(70);
// Leaves seven columns free. " well-" ends at 74 and fits, but " well-known" would end at 79, so
// the word is split after its hyphen; with the limit raised to 80 it stays whole. " 12:30" also
// ends at 74 and moves up.
const std::string L68 = filler(68);
// Leaves exactly the 15 columns that a blank and "inter-national" need, so the rejoined word just
// fits. The row with filler(63) would reach 78, so there the break after the hyphen stays.
const std::string L60 = filler(60);

// Shared by the rows with quoted text. In the row that refills a quoted paragraph, the mark, its
// blank, six nine-letter words and " abc" take 65 columns; " more" makes 70 and moves up, while "
// words" would make 76 and goes to the next line behind a new mark.
void quote_leader(EngineSettings& settings) {
    // The mark is given without a blank after it. So ">cc dd" still continues a paragraph quoted
    // with "> ", and its text is taken from right after the mark.
    settings.par_leaders = {">"};
}

// Passed as the last argument of each suite, so a failing row is reported by its name instead of
// by its index in the table.
std::string case_name(const ::testing::TestParamInfo<CleanCase>& param_info) {
    return param_info.param.name;
}

// Paragraph assembly, blank lines and the change rules.
INSTANTIATE_TEST_SUITE_P(
    Paragraphs, CleanFileTest,
    ::testing::Values(
        CleanCase{"reflow_moves_next_lines_first_word_up", L70 + "\ntem incididunt ut labore.\n",
                  L70 + " tem\nincididunt ut labore.\n", true},
        CleanCase{"paragraph_with_right_breaks_is_unchanged", L70 + "\nincididuntx ut labore.\n",
                  L70 + "\nincididuntx ut labore.\n", false},
        CleanCase{"two_blanks_between_words_count_as_change", L70 + "\nincididuntx  ut labore.\n",
                  L70 + "\nincididuntx ut labore.\n", true},
        CleanCase{"line_split_before_a_one_letter_word_counts", L70 + " tem a\n", L70 + " tem\na\n",
                  true},
        CleanCase{"sentence_end_gets_two_blanks", L70 + "\nincididuntx ut labore. Next one.\n",
                  L70 + "\nincididuntx ut labore.  Next one.\n", true},
        CleanCase{"one_blank_after_sentence_without_two_space_test",
                  L70 + "\nincididuntx ut labore. Next one.\n",
                  L70 + "\nincididuntx ut labore. Next one.\n", false,
                  [](EngineSettings& settings) { settings.TwoSpaceTest = false; }},
        CleanCase{"short_lines_pass_unchanged_without_trailing_blanks",
                  "short line one  \nshort line two\t\n", "short line one\nshort line two\n",
                  false},
        CleanCase{"short_line_then_long_line_starts_a_paragraph", "short\n" + L70 + "\ntem\n",
                  "short\n" + L70 + " tem\n", true},
        CleanCase{"twenty_blank_lines_become_ten", "a\n" + std::string(20, '\n') + "b\n",
                  "a\n" + std::string(10, '\n') + "b\n", false},
        CleanCase{"blank_lines_at_the_end_are_dropped", "a\n\n\n\n", "a\n", false},
        CleanCase{"blank_lines_at_the_start_are_kept_up_to_the_limit",
                  std::string(12, '\n') + "a\n", std::string(10, '\n') + "a\n", false},
        CleanCase{"leading_carriage_returns_go", "\r\rab  \t\ncd\n", "ab\ncd\n", false},
        CleanCase{"blank_lines_end_a_paragraph", L70 + "\n\ntem\n", L70 + "\n\ntem\n", false},
        CleanCase{"unwrap_joins_every_paragraph_into_one_line",
                  "one two three.\nfour five\n\nsix seven\n",
                  "one two three.  four five\n\nsix seven\n", true,
                  [](EngineSettings& settings) {
                      // Far beyond any paragraph in this row, so no break comes from the limit:
                      // the first paragraph comes out as a single line of 25 characters. The blank
                      // line still keeps "six seven" apart.
                      settings.MaxLineLength = 10000;
                      // "one two three." has 14 characters, as many as "short line one", which the
                      // fixture's settings leave unjoined in an earlier row. Lowering this to 5
                      // lets so short a line take up the one after it.
                      settings.MinWrapStartLength = 5;
                  }}),
    case_name);

// The kinds of line that keep their shape.
INSTANTIATE_TEST_SUITE_P(
    LineKinds, CleanFileTest,
    ::testing::Values(
        CleanCase{"numbered_line_is_never_joined", L70 + "\n12: Subject here\n",
                  L70 + "\n12: Subject here\n", false},
        CleanCase{"time_of_day_is_not_a_numbered_line", L68 + "\n12:30 tem\n",
                  L68 + " 12:30\ntem\n", true},
        CleanCase{"program_line_starts_its_own_paragraph", L70 + "\n" + filler(72) + " abcdef;\n",
                  L70 + "\n" + filler(72) + "\nabcdef;\n", true,
                  [](EngineSettings& settings) { settings.at_end = ";"; }},
        // Without the mark the "x" would move up onto the line before.
        CleanCase{"program_line_gives_no_word_to_the_paragraph_before",
                  L68 + "\nx " + filler(73) + " abc;\n", L68 + "\nx " + filler(73) + "\nabc;\n",
                  true, [](EngineSettings& settings) { settings.at_end = ";"; }},
        CleanCase{"hanging_indent_keeps_its_indent",
                  "\nTerm\n" + spaces(16) + words9(1, 7) + "\n" + spaces(16) + "tail words\n" +
                      "Next plain\n",
                  "\nTerm\n" + spaces(16) + words9(1, 6) + "\n" + spaces(16) +
                      "alphabet7 tail words\nNext plain\n",
                  true},
        CleanCase{"bullet_continuation_is_refilled_under_the_item",
                  "* " + words9(1, 6) + " abc\n  more words\n",
                  "* " + words9(1, 6) + " abc more\n  words\n", true},
        CleanCase{"asterisk_and_two_blanks_is_no_bullet", "*  not a bullet\n", "*  not a bullet\n",
                  false},
        CleanCase{"table_keeps_its_rows", "+---+---+\n| a | b |\n+---+---+\nafter\n",
                  "+---+---+\n| a | b |\n+---+---+\nafter\n", false},
        CleanCase{"quoted_paragraph_is_refilled_with_its_quote_mark",
                  "> " + words9(1, 6) + " abc\n> more words\n",
                  "> " + words9(1, 6) + " abc more\n> words\n", true, quote_leader},
        CleanCase{"quoted_blank_line_keeps_two_quoted_paragraphs_apart",
                  "> " + words9(1, 6) + " abc\n>\n> tail\n",
                  "> " + words9(1, 6) + " abc\n>\n> tail\n", false, quote_leader},
        CleanCase{"quoted_blank_lines_are_written_as_the_bare_mark", "> a\n> b\n>\n\n>\n> c\n",
                  "> a\n> b\n>\n>\n>\n> c\n", false, quote_leader},
        CleanCase{"quote_mark_glued_to_a_long_word_is_kept",
                  ">" + std::string(70, 'w') + "\n> tail\n",
                  ">" + std::string(70, 'w') + "\n> tail\n", false, quote_leader},
        CleanCase{"continuation_without_the_leaders_blank_keeps_its_text",
                  "> " + words9(1, 6) + " abc\n>cc dd\n", "> " + words9(1, 6) + " abc cc dd\n",
                  true, quote_leader},
        CleanCase{"title_is_refilled_under_its_colon",
                  "  Title   : " + words9(1, 7) + " abcdefgh\n  Keywords: short\n",
                  "  Title   : " + words9(1, 6) + "\n" + spaces(12) +
                      "alphabet7 abcdefgh\n  Keywords: short\n",
                  true},
        CleanCase{
            "header_ends_at_the_first_unindented_line",
            "  Title   : Short\n  Keywords: " + words9(1, 5) + " abcde\nPlain text follows here\n",
            "  Title   : Short\n  Keywords: " + words9(1, 5) + " abcde\nPlain text follows here\n",
            false},
        CleanCase{"a_new_title_starts_a_new_header",
                  "  Title   : One\n  Keywords: " + words9(1, 5) +
                      " abcde\n  Title   : " + words9(1, 5) + " abcde\n  Keywords: k2\n",
                  "  Title   : One\n  Keywords: " + words9(1, 5) +
                      " abcde\n  Title   : " + words9(1, 5) + " abcde\n  Keywords: k2\n",
                  false},
        CleanCase{"title_without_keywords_is_no_header",
                  "  Title   : " + words9(1, 7) + " abcdefgh\nnext\n",
                  "  Title   : " + words9(1, 6) + "\nalphabet7 abcdefgh next\n", true}),
    case_name);

// Word filling: sentence spacing, hyphens and words too long for a line.
INSTANTIATE_TEST_SUITE_P(
    Filling, CleanFileTest,
    ::testing::Values(
        CleanCase{"one_space_words_and_abbreviations",
                  L70 + "\nxxxxxxxxxxx Mr. Smith met Dr. Jones at No. 5 and e.g. U.S. men.\n",
                  L70 + "\nxxxxxxxxxxx Mr. Smith met Dr.  Jones at No.  5 and e.g. U.S. men.\n",
                  true, [](EngineSettings& settings) { settings.one_space_words = {"mr."}; }},
        CleanCase{"closing_parenthesis_after_a_full_stop",
                  L70 + "\nxxxxxxxxxxx (see above.) Then\n",
                  L70 + "\nxxxxxxxxxxx (see above.)  Then\n", true},
        CleanCase{"hyphenated_word_is_rejoined", L60 + " inter-\nnational relations.\n",
                  L60 + " inter-national\nrelations.\n", true},
        CleanCase{"hyphen_break_that_cannot_join_stays", filler(63) + " inter-\nnational\n",
                  filler(63) + " inter-\nnational\n", false},
        CleanCase{"long_hyphenated_word_is_split_after_its_hyphen", L68 + "\nwell-known fact\n",
                  L68 + " well-\nknown fact\n", true},
        CleanCase{"hyphenated_word_that_fits_is_not_split", L68 + "\nwell-known fact\n",
                  L68 + " well-known\nfact\n", true,
                  [](EngineSettings& settings) { settings.MaxLineLength = 80; }},
        CleanCase{"word_longer_than_the_line_stands_alone",
                  L70 + "\n" + std::string(80, 'w') + " tail\n",
                  L70 + "\n" + std::string(80, 'w') + "\ntail\n", true},
        CleanCase{"long_url_alone_on_its_line_is_no_change",
                  "See this:\nhttp://example.com/" + std::string(70, 'u') + "\nand more.\n",
                  "See this:\nhttp://example.com/" + std::string(70, 'u') + "\nand more.\n", false},
        CleanCase{"quoted_long_url_is_no_change",
                  "> http://example.com/" + std::string(70, 'u') + "\n> and more.\n",
                  "> http://example.com/" + std::string(70, 'u') + "\n> and more.\n", false,
                  quote_leader},
        CleanCase{"title_continuation_on_a_tiny_line_limit",
                  "  Title   : aaaa bbbb cccc\n  Keywords: k\n",
                  "  Title\n            :\n            aaaa\n            bbbb\n"
                  "            cccc\n  Keywords:\n            k\n",
                  true,
                  [](EngineSettings& settings) {
                      // Narrower than the 12 blanks that continuation lines get here, so no word
                      // can fit behind the indent. Each word then stands alone on its line, 16
                      // columns wide for "aaaa", rather than being dropped or split. "  Title"
                      // takes 7 columns and the colon would make 9, so even the colon moves down.
                      settings.MaxLineLength = 8;
                      // Both input lines are longer than this, with 26 and 13 columns, and the
                      // expected text shows both refilled: "k" goes below its keyword although it
                      // is the only word there.
                      settings.MinWrapStartLength = 8;
                  }}),
    case_name);

}  // namespace
}  // namespace zobrik::test
