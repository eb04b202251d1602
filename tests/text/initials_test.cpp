// A capital letter with a period is an initial, not a sentence end.
#include <gtest/gtest.h>

#include "text/case_table.h"
#include "text/fill.h"

namespace zobrik::test {
namespace {

// SentenceEnds gets an empty list, so the answers rest on the shape of the word alone. One capital
// before the period makes an initial, and a closing bracket or quote after it changes nothing; a
// small letter, a digit, two capitals or another end mark still end the sentence.
TEST(Initials, OneCapitalAndAPeriodEndsNoSentence) {
    const std::vector<std::string> none;
    const SentenceEnds ends(none);
    struct Word {
        const char* text;
        bool ends_sentence;
    };
    for (const Word& w : std::vector<Word>{{"S.", false},
                                           {"J.", false},
                                           {"S.)", false},
                                           {"S.\"", false},
                                           {"s.", true},
                                           {"4.", true},
                                           {"SO.", true},
                                           {"S!", true},
                                           {"end.", true}}) {
        SCOPED_TRACE(w.text);
        EXPECT_EQ(ends(w.text), w.ends_sentence);
    }
}

// The fill writes two blanks after a sentence end even where the input has one, so the single
// blank in "S. Raymond" shows that the initial was recognized.
TEST(Initials, FilledNamesKeepOneBlank) {
    // This line is 70 columns long: "Eric" ends at 75 and still fits, while "J. R." would reach 76
    // and is broken between the initials.
    const std::string start =
        "The guide to the hacker culture that we all read is the one written by\n";
    expect_cases({
        {"a middle initial", start + "Eric S. Raymond\n",
         "The guide to the hacker culture that we all read is the one written by Eric\n"
         "S. Raymond\n"},
        {"two initials", start + "J. R. Smith\n",
         "The guide to the hacker culture that we all read is the one written by J.\n"
         "R. Smith\n"},
        {"a sentence end after the name keeps two blanks", start + "Eric S. Raymond. Then he\n",
         "The guide to the hacker culture that we all read is the one written by Eric\n"
         "S. Raymond.  Then he\n"},
    });
}

}  // namespace
}  // namespace zobrik::test
