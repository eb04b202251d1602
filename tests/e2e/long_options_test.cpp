// The GNU long options: --help and --version answer at once, on standard
// output and with code 0; "--" ends the switches.
#include <gtest/gtest.h>

#include "e2e/e2e_helpers.h"

namespace zobrik::test {
namespace {

// Runs zobrik in a fresh scratch tree for each case and compares what it prints and what it leaves
// on disk. The LongOptions suite takes its arguments and exact expected output from a table of
// these cases. The Switches test has its own table and tells a name from a switch by whether
// `-x.txt` was cleaned.
struct AnswerCase {
    const char* name;
    std::vector<std::string> args;
    std::string out;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AnswerCase; failures then show the case's name.
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class LongOptions : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(LongOptions, AnswerWithCodeZeroAndTouchNothing) {
    Scratch scratch;
    // The capture is one that cleaning would change, so an unchanged tree means that no cleaning
    // took place.
    scratch.put("LOG.CAP", changing_text(1));
    const auto before = tree_contents(scratch.data());
    const ProcessResult result = scratch.run(GetParam().args);
    EXPECT_EQ(result.exit_code, 0) << result.out;
    EXPECT_EQ(result.out, GetParam().out);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(tree_contents(scratch.data()), before);
    EXPECT_TRUE(names_in(scratch.temp()).empty()) << "no temporary directory is made";
}

// The last two cases fix the order: `--version` answers before a later `--help` or unknown `-x`
// has any effect.
INSTANTIATE_TEST_SUITE_P(
    Switches, LongOptions,
    ::testing::Values(AnswerCase{"Help", {"--help"}, kUsage},
                      AnswerCase{"HelpAmongFiles", {"-J", "*", "--help"}, kUsage},
                      AnswerCase{"Version", {"--version"}, "zobrik 1.1\n"},
                      AnswerCase{"VersionBeforeHelp", {"LOG.CAP", "--version", "--help"},
                                 "zobrik 1.1\n"},
                      AnswerCase{"VersionBeforeABadSwitch", {"--version", "-x"}, "zobrik 1.1\n"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Names that begin with "-" are files after "--"; before it they are
// switches, and such a name is an unknown one.
TEST(Switches, DoubleDashEndsTheSwitches) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exit_code;
        bool changed;  // -x.txt was cleaned
    };
    const Case cases[] = {
        {"without the end of switches", {"-x.txt"}, 1, false},
        {"after the end of switches", {"--", "-x.txt"}, 0, true},
        {"switches before it still count", {"-B-", "--", "-x.txt"}, 0, true},
        {"a help request after it is a name", {"--", "-x.txt", "-h"}, 0, true},
        {"a long option after it is a name", {"--", "--help", "-x.txt"}, 0, true},
    };
    for (const Case& c : cases) {
        Scratch scratch;
        scratch.put("-x.txt", changing_text(1));
        // These two files stay the same when cleaned, so they can be named without affecting the
        // result. Taken as a switch instead, `--help` would print the usage with code 0 and leave
        // `-x.txt` uncleaned, which the `changed` check catches.
        scratch.put("-h", unchanging_text());
        scratch.put("--help", unchanging_text());
        const ProcessResult result = scratch.run(c.args);
        EXPECT_EQ(result.exit_code, c.exit_code) << c.name << "\n" << result.out << result.err;
        EXPECT_EQ(read_file(scratch.at("-x.txt")) != changing_text(1), c.changed) << c.name;
        // The message must appear exactly when the file was not cleaned, so one flag serves both
        // checks.
        EXPECT_EQ(result.err.find("Unknown option: -x.txt") != std::string::npos, !c.changed)
            << c.name << "\n" << result.err;
        EXPECT_TRUE(names_in(scratch.temp()).empty()) << c.name;
    }
    // -B- before "--" held: no backup was kept.
    Scratch scratch;
    scratch.put("-x.txt", changing_text(1));
    ASSERT_EQ(scratch.run({"-B-", "--", "-x.txt"}).exit_code, 0);
    // A backup would appear as a second name in this list.
    EXPECT_EQ(names_in(scratch.data()), std::vector<std::string>{"-x.txt"});
}

}  // namespace
}  // namespace zobrik::test
