// A quoted paragraph takes its leader from the next line only when that line
// is quoted at the same column: text before its mark (a name, another
// indent's words) is never copied onto the paragraph's other lines.
#include <gtest/gtest.h>

#include "text/case_table.h"

namespace zobrik::test {
namespace {

// 74 columns after its indent of four: refilled within 40.
const std::string kQuoted =
    "    > quoted text that is long enough to be re-flowed here and more words\n";

TEST(QuotedNextLine, OnlyBlanksAndTheMarkBecomeTheLeader) {
    EngineSettings engine;
    engine.MaxLineLength = 40;
    engine.MinWrapStartLength = 30;
    engine.par_leaders = {">"};
    expect_cases(
        {
            {"quoted at the same column", kQuoted + "    > next line of it\n",
             "    > quoted text that is long enough to\n"
             "    > be re-flowed here and more words\n"
             "    > next line of it\n"},
            // The carried words keep only the line's own indent.
            {"a name before the mark", kQuoted + "  xy> next line of it\n",
             "    > quoted text that is long enough to\n"
             "    be re-flowed here and more words\n"
             "  xy> next line of it\n"},
            {"a name at column 0 joins as a plain line", kQuoted + "Dave> reply\n",
             "    > quoted text that is long enough to\n"
             "be re-flowed here and more words Dave>\n"
             "reply\n"},
        },
        engine);
}

}  // namespace
}  // namespace zobrik::test
