// A carriage return that a line keeps (one inside a line, or the first of a
// CR CR LF end) must not reach the end of a line written with LF line ends:
// there it would read back as half of a CR LF line end, and the blanks before
// it as trailing blanks.
#include <gtest/gtest.h>

#include "text/case_table.h"

namespace zobrik::test {
namespace {

TEST(LineEndCr, NoLoneCrBeforeAnLfLineEnd) {
    EngineSettings engine;
    engine.MaxLineLength = 20;
    engine.MinWrapStartLength = 10;
    expect_cases(
        {
            // The start of the line is kept to its last blank; the fill
            // breaks after the CR that stood inside it.
            {"a break after a CR inside a refilled line", "one two\t\r\tthree four five six\n",
             "one two\nthree four five six\n"},
            {"a blank, a CR and tabs", "one two \r\t\t\tthree four five six\n",
             "one two\nthree four five six\n"},
            {"a kept line that ended in CR CR LF",
             "first\nshort  \r\r\none two three four five six\n",
             "first\nshort\none two three four\nfive six\n"},
            // With CR LF line ends the CR stays where it was.
            {"the same break in a CR LF text", "one two\t\r\tthree four five six\r\n",
             "one two\t\r\r\nthree four five six\r\n"},
            {"a CR inside a line stays", "x\ra b c d e f g h i j k l\n",
             "x\ra b c d e f g h i\nj k l\n"},
        },
        engine);
}

}  // namespace
}  // namespace zobrik::test
