// Blank lines end a table: the text after them is classified afresh.
#include <gtest/gtest.h>

#include "text/case_table.h"

namespace zobrik::test {
namespace {

// The table ends in its border, so text appended directly is read right after a border, while a
// "\n" in between puts a blank line there.
const std::string kTable = "+------+------+\n| name | size |\n+------+------+\n";

TEST(TableEnd, BlankLinesEndTheTable) {
    EngineSettings engine;
    engine.par_leaders = {">"};
    // If the table were still open after the blank line, these two lines would be written as they
    // stand instead of being joined.
    const std::string quoted =
        "> This quoted line is long enough to start a paragraph that gets filled\n"
        "> and goes on\n";
    // "and" fills the first line to exactly 75 columns; "goes" moves down and gets the quote
    // leader again.
    const std::string quoted_joined =
        "> This quoted line is long enough to start a paragraph that gets filled and\n"
        "> goes on\n";
    // The single bar is an ordinary word here, yet a line with one bar right after a border is
    // still a row.
    const std::string prose =
        "This prose line is long enough to start a paragraph that gets filled\n"
        "and | goes on\n";
    expect_cases(
        {
            {"a quoted paragraph after the table", kTable + "\n" + quoted,
             kTable + "\n" + quoted_joined},
            {"prose with a bar after the table", kTable + "\n\n" + prose,
             kTable + "\n\n"
                      "This prose line is long enough to start a paragraph that gets filled and |\n"
                      "goes on\n"},
            {"a row right after the border is still the table", kTable + "| a | b |\n",
             kTable + "| a | b |\n"},
            {"a line with one bar right after the border too", kTable + "| first\n",
             kTable + "| first\n"},
        },
        engine);
}

}  // namespace
}  // namespace zobrik::test
