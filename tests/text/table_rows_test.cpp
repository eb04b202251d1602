// A line with three or more bars is a table row and is written as it stands,
// with or without a dashed border, and also where "|" is a quote leader.
#include <gtest/gtest.h>

#include "text/case_table.h"

namespace zobrik::test {
namespace {

const std::string kChart =
    "|000 nul|001 soh|002 stx|003 etx|004 eot|005 enq|006 ack|007 bel|\n"
    "|011 ht |012 nl |\n";
const std::string kFiles =
    "| MODEM.ZIP | 12,345 | A modem program for the board, with its docs and a script |\n"
    "| BBS.TXT   |    987 | List |\n";
const std::string kProse = "This prose line is long enough to start a paragraph that gets filled\n";

TEST(TableRows, RowsStandAsTheyAre) {
    expect_cases({
        {"chart rows", kChart, kChart},
        {"file list rows wider than the line", kFiles, kFiles},
        {"a row ends the open paragraph", kProse + "| a | b |\n", kProse + "| a | b |\n"},
        {"a row after a border", "+---+---+\n" + kFiles, "+---+---+\n" + kFiles},
        {"two bars are prose",
         "This prose has a | bar and another | bar in it and goes on long enough\nto join\n",
         "This prose has a | bar and another | bar in it and goes on long enough to\njoin\n"},
    });
}

TEST(TableRows, BarAsQuoteLeaderLeavesRowsAlone) {
    EngineSettings engine;
    engine.par_leaders = {"|"};
    expect_cases(
        {
            {"chart rows", kChart, kChart},
            {"file list rows", kFiles, kFiles},
            {"quoted lines still join",
             "| This quoted line is long enough to start a paragraph that gets filled\n"
             "| and goes on\n",
             "| This quoted line is long enough to start a paragraph that gets filled and\n"
             "| goes on\n"},
        },
        engine);
}

}  // namespace
}  // namespace zobrik::test
