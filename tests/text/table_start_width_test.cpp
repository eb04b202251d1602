// A table line starts a refilled paragraph only at 81 columns and keeps its
// own start up to its last blank before that column, even under a line
// limit below 81; the rest of it is filled within the limit.
#include <gtest/gtest.h>

#include "text/case_table.h"

namespace zobrik::test {
namespace {

// Sixteen words of four letters: 79 columns.
const std::string kWords =
    "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm nnnn oooo pppp";

TEST(TableStartWidth, TableLinesKeepTheirStartToColumnEighty) {
    EngineSettings engine;
    engine.MaxLineLength = 40;
    engine.MinWrapStartLength = 30;
    const std::string kept = kWords.substr(0, kWords.size() - 5);  // up to "oooo"
    expect_cases(
        {
            {"a border of 84 columns", "+--- " + kWords + "\n", "+--- " + kept + "\npppp\n"},
            {"a row after a border", "+---+---+\n| " + kWords + "\n",
             "+---+---+\n| " + kept + "\npppp\n"},
            {"a border narrower than 81 columns stays", "+--- " + kept + "\n",
             "+--- " + kept + "\n"},
            {"a plain line is filled within the limit", kWords + "\n",
             "aaaa bbbb cccc dddd eeee ffff gggg hhhh\n"
             "iiii jjjj kkkk llll mmmm nnnn oooo pppp\n"},
        },
        engine);
}

}  // namespace
}  // namespace zobrik::test
