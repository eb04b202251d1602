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

// In a UTF-8 text a line led by no-break spaces is indented: the paragraph
// above does not take it in, nor put its carried words at column 0.
TEST(IndentedLine, NoBreakSpacesIndentAUtf8Line) {
    const std::string nbsp = "\xC2\xA0";
    const std::string under = nbsp + " " + nbsp + "  under it\n";
    const std::string prose = "Some text at column 0 that is long enough to start a paragraph here\n";
    expect_cases({
        {"under an indented line", kSix + under, kSixCut + "      use\n" + under},
        {"under a line at column 0", prose + under, prose + under},
        {"a no-break space later in the line is text", prose + "a" + nbsp + "b\n",
         "Some text at column 0 that is long enough to start a paragraph here a" + nbsp +
             "b\n"},
    });
}

// Where the text is not UTF-8 those two bytes are characters of a word.
TEST(IndentedLine, TheSameBytesJoinATextOfBytes) {
    const std::string latin = "Caf\xE9 text at column 0 that is long enough to start a paragraph, yes\n";
    expect_cases({
        {"joined after a line with a lone accented byte", latin + "\xC2\xA0\xC2\xA0 joined\n",
         "Caf\xE9 text at column 0 that is long enough to start a paragraph, yes \xC2\xA0\xC2\xA0\n"
         "joined\n"},
    });
}

}  // namespace
}  // namespace zobrik::test
