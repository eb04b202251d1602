// A signature separator, "--" or "-- " alone on its line, stands as it is
// (its blank kept) and ends the paragraph above it.
#include <gtest/gtest.h>

#include "text/case_table.h"

namespace zobrik::test {
namespace {

const std::string kProse = "This message line is long enough to start a paragraph, the culprit.\n";

TEST(SignatureSeparator, StandsAloneWithItsBlank) {
    expect_cases({
        {"with its blank", kProse + "-- \nBob\n", kProse + "-- \nBob\n"},
        {"without a blank", kProse + "--\nBob\n", kProse + "--\nBob\n"},
        {"crlf line ends", "Some text\r\n-- \r\nBob\r\n", "Some text\r\n-- \r\nBob\r\n"},
        // Neither the added line end nor trimmed blanks count as a change.
        {"last line without its end", kProse + "-- ", kProse + "-- \n", 0},
        {"two blanks trimmed to the bare separator", kProse + "--  \nBob\n", kProse + "--\nBob\n",
         0},
        {"a dash that begins a word joins", kProse + "-- Bob\n",
         "This message line is long enough to start a paragraph, the culprit.  -- Bob\n"},
    });
}

}  // namespace
}  // namespace zobrik::test
