// An indented paragraph whose lines are a little too long keeps the words
// that the fill carries down under its indent.
#include <gtest/gtest.h>

#include "text/case_table.h"

namespace zobrik::test {
namespace {

// 78 columns with its three blanks; "use" no longer fits within 75.
const std::string kLong1 =
    "   on what you can do with it, but there are traditions about its proper use\n";
// 82 columns: "at all" goes down.
const std::string kLong2 =
    "   of the words, which have been around for years and that nobody questions at all\n";

// The indent comes from the long line itself: over a line with five blanks "use" still goes down
// with three. The carried words get a line of their own and are not run into the indented line
// below.
TEST(IndentedParagraph, CarriedWordsKeepTheIndentOfTheNextLine) {
    // In kLong2 the text up to "questions" fills exactly 75 columns, so only "at all" moves. A tab
    // counts as eight columns: up to "its" the line has 62 characters after the tab, which makes
    // 70, and " proper" would make 77, so two words go down.
    expect_cases({
        {"three blanks over three blanks", kLong1 + kLong2 + "   short line\n",
         "   on what you can do with it, but there are traditions about its proper\n"
         "   use\n"
         "   of the words, which have been around for years and that nobody questions\n"
         "   at all\n"
         "   short line\n"},
        {"a tab over a tab",
         "\ton what you can do with it, but there are traditions about its proper use\n"
         "\tof the words\n",
         "\ton what you can do with it, but there are traditions about its\n"
         "\tproper use\n"
         "\tof the words\n"},
        {"the last line of the text", "   short\n" + kLong1,
         "   short\n"
         "   on what you can do with it, but there are traditions about its proper\n"
         "   use\n"},
        {"three blanks over five", kLong1 + "     deeper\n",
         "   on what you can do with it, but there are traditions about its proper\n"
         "   use\n"
         "     deeper\n"},
        {"three blanks over a blank line", kLong1 + "\n   after\n",
         "   on what you can do with it, but there are traditions about its proper\n"
         "   use\n"
         "\n"
         "   after\n"},
    });
}

// Here the next line continues the paragraph, so "use" is put in front of it at column 0, while
// the long line keeps its three blanks.
TEST(IndentedParagraph, TextAtColumnZeroTakesTheCarriedWords) {
    // In the second case both lines fit, so they are not joined even though together they would
    // fit on one line.
    expect_cases({
        {"indented over column 0", kLong1 + "next line at column 0\n",
         "   on what you can do with it, but there are traditions about its proper\n"
         "use next line at column 0\n"},
        {"a lone fitting line is left", "   a short indented line\n   another\n",
         "   a short indented line\n   another\n"},
    });
}

}  // namespace
}  // namespace zobrik::test
