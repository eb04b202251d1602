// Files cleaned in place, counted with -C and piped through `zobrik -` are
// measured by columns when the whole file is valid UTF-8, by bytes when not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_helpers.h"

namespace zobrik::test {
namespace {

// 72 columns in 77 bytes.
const std::string kFrench =
    "Les élèves ont préparé une fête pour la fin de la saison avec leurs amis\n";
// The same text with one Latin-1 byte in a line of its own.
const std::string kMixed = kFrench + "un caf\xe9\n";
// 40 wide characters: 80 columns in 120 bytes.
const std::string kWide =
    "春天来了花儿开了鸟儿叫了风儿吹了雨儿下了云儿飘了春天来了花儿开了鸟儿叫了风儿吹了\n";

// The single \xe9 makes all of MIXED.TXT invalid UTF-8, so its first line counts as 77 bytes
// against a limit of 75. Moving " amis" down leaves 72 bytes, and the word joins the line below.
TEST(Utf8Files, InPlaceTheWholeFileChoosesItsWidths) {
    Scratch scratch;
    scratch.put("UTF8.TXT", kFrench);
    scratch.put("MIXED.TXT", kMixed);
    const ProcessResult result = scratch.run({"UTF8.TXT", "MIXED.TXT"});
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    EXPECT_EQ(read_file(scratch.at("UTF8.TXT")), kFrench) << "72 columns fit within 75";
    // The missing UTF8.BAK shows that the file which fits was not replaced, even by equal text.
    EXPECT_EQ(names_in(scratch.data()),
              (std::vector<std::string>{"MIXED.BAK", "MIXED.TXT", "UTF8.TXT"}));
    EXPECT_EQ(read_file(scratch.at("MIXED.TXT")),
              "Les élèves ont préparé une fête pour la fin de la saison avec leurs\n"
              "amis un caf\xe9\n")
        << "77 bytes do not";
}

TEST(Utf8Files, LongLinesOfAFileAreCountedByColumns) {
    Scratch scratch;
    scratch.put("UTF8.TXT", kFrench + kWide + kFrench);
    scratch.put("MIXED.TXT", kFrench + kWide + "\xe9\n");
    const ProcessResult result = scratch.run({"-C", "UTF8.TXT", "MIXED.TXT"});
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    // The name is padded to 13 characters, so the spaces are part of what is expected.
    EXPECT_NE(result.out.find("UTF8.TXT     has 1 long line(s) starting with line 2."),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("MIXED.TXT    has 2 long line(s) starting with line 1."),
              std::string::npos)
        << result.out;
}

// The bad byte of kMixed comes after its first line and still decides how that line is measured,
// so no width can be settled before the input has been read to its end.
TEST(Utf8Files, StandardInputIsMeasuredAsAWhole) {
    struct Case {
        std::vector<std::string> switches;
        std::string input, output;
    };
    const Case cases[] = {
        {{"-"}, kFrench, kFrench},
        {{"-"},
         kMixed,
         "Les élèves ont préparé une fête pour la fin de la saison avec leurs\n"
         "amis un caf\xe9\n"},
        {{"-C", "-"}, kFrench + kWide, "-            has 1 long line(s) starting with line 2.\n"},
        {{"-C", "-"}, kMixed, "-            has 1 long line(s) starting with line 1.\n"},
    };
    for (const Case& c : cases) {
        ProcessOptions options;
        options.input = c.input;
        const ProcessResult piped = run_process(zobrik_binary(), c.switches, options);
        EXPECT_EQ(piped.exit_code, 0) << piped.err;
        // An exact comparison: standard output may carry only the cleaned text or the count line,
        // without a banner or summary.
        EXPECT_EQ(piped.out, c.output);
    }
}

}  // namespace
}  // namespace zobrik::test
