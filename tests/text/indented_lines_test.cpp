// An indented line that is a little too long keeps the words that the fill
// carries down under its own indent, whatever follows it, unless the next
// line goes on with the paragraph at column 0.
#include <gtest/gtest.h>

#include "text/case_table.h"

namespace zobrik::test {
namespace {

// 79 columns with six blanks; "use" no longer fits within 75.
const std::string kSix =
    "      on what you can do with it, but there are traditions about its proper use\n";
const std::string kSixCut =
    "      on what you can do with it, but there are traditions about its proper\n";
// 79 columns: a label whose text is aligned under it on the next lines.
const std::string kLabel =
    "      Label : the words of this label run on past the end of the line, and more\n";

TEST(IndentedLine, CarriedWordsKeepTheLinesOwnIndent) {
    expect_cases({
        {"over a deeper line", kSix + "        under a deeper indent\n",
         kSixCut + "      use\n        under a deeper indent\n"},
        {"a label over its aligned text", kLabel + "                    under the label\n",
         "      Label : the words of this label run on past the end of the line, and\n"
         "      more\n"
         "                    under the label\n"},
        {"over a shallower line", kSix + "   less deep\n", kSixCut + "      use\n   less deep\n"},
        {"a tab over a tab and blanks",
         "\ton what you can do with it, but there are traditions about its proper use\n"
         "\t    deeper\n",
         "\ton what you can do with it, but there are traditions about its\n"
         "\tproper use\n"
         "\t    deeper\n"},
        {"over a blank line", kSix + "\n      after\n", kSixCut + "      use\n\n      after\n"},
        {"the last line of the text", "      short\n" + kSix,
         "      short\n" + kSixCut + "      use\n"},
        {"the only line of the text", kSix, kSixCut + "      use\n"},
        {"over a fortune separator", kSix + "%\nNext one\n", kSixCut + "      use\n%\nNext one\n"},
        {"over a signature separator", kSix + "-- \nBob\n", kSixCut + "      use\n-- \nBob\n"},
        {"over a table row at column 0", kSix + "|a|b|c|\n", kSixCut + "      use\n|a|b|c|\n"},
    });
}

TEST(IndentedLine, ColumnZeroTextTakesTheCarriedWords) {
    expect_cases({
        {"a first line over its paragraph", kSix + "goes on at column 0\n",
         kSixCut + "use goes on at column 0\n"},
        {"after a blank line", "Before\n\n" + kSix + "goes on at column 0\n",
         "Before\n\n" + kSixCut + "use goes on at column 0\n"},
        // Two bars make no table row.
        {"over a line with two bars", kSix + "a|b|c\n", kSixCut + "use a|b|c\n"},
    });
}

}  // namespace
}  // namespace zobrik::test
