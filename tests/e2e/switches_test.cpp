// The command line as a user types it: switches glued and separate, option
// errors, the help request.
#include <gtest/gtest.h>

#include "e2e/e2e_helpers.h"

namespace zobrik::test {
namespace {

// DEEP.TXT lies in a subdirectory to give -S something to reach, and SHORT.TXT is text that
// cleaning leaves alone. The time of NOTES.TXT is set after the file is written, since writing
// would renew it; 1979 puts it before the 1-1-80 of the -D case.
void fill(const Scratch& scratch) {
    scratch.put("LOG.CAP", changing_text(1));
    scratch.put("NOTES.TXT", changing_text(2));
    scratch.put("SHORT.TXT", unchanging_text());
    scratch.put("sub/DEEP.TXT", changing_text(3));
    set_mtime(scratch.at("NOTES.TXT"), local_time(1979, 6, 1));
}

struct Outcome {
    ProcessResult result;
    std::map<std::string, std::string> tree;
};

// Each run has its own scratch root, so two outcomes are comparable only after the root is
// scrubbed from the output and from the bytes of the files. Standard error is left unscrubbed.
Outcome run_in_fresh_tree(const std::vector<std::string>& args, const std::string& input) {
    Scratch scratch;
    fill(scratch);
    // Braced initializers are evaluated from left to right, so the program has finished before its
    // tree is read.
    Outcome outcome{scratch.run(args, input), tree_contents(scratch.data())};
    outcome.result.out = scrub(outcome.result.out, scratch.root());
    for (auto& [name, bytes] : outcome.tree)
        bytes = scrub(bytes, scratch.root());
    // Checked here because the Scratch is still alive; the returned Outcome holds nothing of the
    // temporary directory.
    EXPECT_TRUE(names_in(scratch.temp()).empty()) << "temporary directory left behind";
    return outcome;
}

// The two argument lists must spell the same command. The input answers the questions a run asks,
// as with -P, and is empty for runs that ask none.
struct SwitchCase {
    const char* name;
    std::vector<std::string> glued;
    std::vector<std::string> separate;
    std::string input;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SwitchCase. Without it, a failure would print the raw bytes of the struct.
void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class GluedAndSeparate : public ::testing::TestWithParam<SwitchCase> {};

// Both forms give the same run, and the switches did something: the run
// differs from one without them.
TEST_P(GluedAndSeparate, GiveTheSameRun) {
    const SwitchCase& c = GetParam();
    const Outcome glued = run_in_fresh_tree(c.glued, c.input);
    const Outcome separate = run_in_fresh_tree(c.separate, c.input);
    std::vector<std::string> plain_args;
    // Drops the switches and keeps the file patterns: {"*", "-J", "-R"} leaves {"*"}.
    for (const auto& a : c.separate)
        if (a[0] != '-') plain_args.push_back(a);
    const Outcome plain = run_in_fresh_tree(plain_args, c.input);

    EXPECT_EQ(glued.result.exit_code, 0) << glued.result.out;
    EXPECT_EQ(separate.result.exit_code, 0) << separate.result.out;
    EXPECT_EQ(glued.result.out, separate.result.out);
    EXPECT_EQ(glued.tree, separate.tree);
    // Without this check, a program that ignored both forms alike would pass the comparisons
    // above.
    EXPECT_NE(glued.tree, plain.tree) << "the switches changed nothing";
}

// A dash can belong to the switch before it: "-B--B" splits into -B- and -B, and the dashes in
// "-D:1-1-80" are part of the date. The case name becomes part of the test name, so it must be
// unique and hold no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Switches, GluedAndSeparate,
    ::testing::Values(
        SwitchCase{"LimitJustifyRecord", {"-60-J-R", "*"}, {"-60", "-J", "-R", "*"}, ""},
        SwitchCase{"LowerCase", {"*", "-j-r"}, {"*", "-J", "-R"}, ""},
        SwitchCase{"SubdirsNoBackup", {"-S-B-", "*.TXT"}, {"-S", "-B-", "*.TXT"}, ""},
        SwitchCase{"BackupAgain", {"-B--B", "-U", "*"}, {"-B-", "-B", "-U", "*"}, ""},
        SwitchCase{"CountWithLimit", {"-C-100", "*"}, {"-C", "-100", "*"}, ""},
        SwitchCase{"UnwrapFromDate", {"-U-D:1-1-80", "*"}, {"-U", "-D:1-1-80", "*"}, ""},
        SwitchCase{"PromptRecord", {"-P-R", "*"}, {"-P", "-R", "*"}, "ynyy"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(Switches, ActOnFilesWhereverTheyStand) {
    const Outcome before = run_in_fresh_tree({"-40", "LOG.CAP"}, "");
    const Outcome after = run_in_fresh_tree({"LOG.CAP", "-40"}, "");
    EXPECT_EQ(before.tree, after.tree);
    // Measures each line as the distance from its start to its newline, then steps past the
    // newline. Text after the last newline is not measured.
    std::size_t widest = 0, start = 0;
    const std::string& text = before.tree.at("LOG.CAP");
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        widest = std::max(widest, end - start);
    // Equal trees alone would also result if the limit were ignored in both places; a width of 31
    // to 40 shows that it was applied.
    EXPECT_LE(widest, 40u);
    EXPECT_GT(widest, 30u);
}

// Read as switches, "-J-h" would include the help request, which ends with code 9. Code 0, one
// changed file and a backup show that the argument was taken as a name.
TEST(Switches, FileArgumentsNeverHoldSwitches) {
    Scratch scratch;
    scratch.put("a-J-h.txt", changing_text());
    const ProcessResult result = scratch.run({"a-J-h.txt"});
    EXPECT_EQ(result.exit_code, 0) << result.out;
    EXPECT_NE(result.out.find("One file was changed."), std::string::npos) << result.out;
    EXPECT_TRUE(file_exists(scratch.at("a-J-h.BAK")));
}

struct ErrorCase {
    const char* name;
    std::vector<std::string> args;
    std::string message;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class OptionErrors : public ::testing::TestWithParam<ErrorCase> {};

// The unknown rest of a switch argument is shown whole, and nothing more.
TEST(Switches, ATrailingDashIsAnUnknownOptionOfItsOwn) {
    Scratch scratch;
    const ProcessResult result = scratch.run({"-J-", "*"});
    EXPECT_EQ(result.exit_code, 1);
    // ends_with is stricter than the search in OptionErrors, where "Unknown option: -" would also
    // be found in "Unknown option: -J-".
    EXPECT_TRUE(result.err.ends_with("\n Unknown option: -")) << result.err;
}

TEST_P(OptionErrors, EndWithCodeOneAndTheUsageText) {
    Scratch scratch;
    fill(scratch);
    const auto before = tree_contents(scratch.data());
    std::vector<std::string> args = GetParam().args;
    // The pattern matches files that a run would change, so the unchanged tree below shows that
    // the error came before any cleaning.
    args.push_back("*");
    const ProcessResult result = scratch.run(args);
    EXPECT_EQ(result.exit_code, 1) << result.out;
    EXPECT_NE(result.err.find(" Unrecoverable Error \n " + GetParam().message), std::string::npos)
        << result.err;
    EXPECT_NE(result.out.find(kUsage), std::string::npos);
    EXPECT_EQ(result.out.find("files were"), std::string::npos) << "no summary after an error";
    EXPECT_EQ(tree_contents(scratch.data()), before);
    EXPECT_TRUE(names_in(scratch.temp()).empty());
}

// Reading stops at the first unknown switch: "-J-R-Z" reports only -Z, but "-Q-S" is shown whole
// although -S is valid. Of the dates, 2-30-96 fails even in a leap year, 2108 is one year past the
// DOS range, and 65536 would wrap to 0 in 16 bits.
INSTANTIATE_TEST_SUITE_P(
    Switches, OptionErrors,
    ::testing::Values(ErrorCase{"UnknownLetter", {"-x"}, "Unknown option: -x"},
                      ErrorCase{"UnknownRestShown", {"-Q-S"}, "Unknown option: -Q-S"},
                      ErrorCase{"UnknownAfterGoodOnes", {"-J-R-Z"}, "Unknown option: -Z"},
                      ErrorCase{"TrailingDash", {"-J-"}, "Unknown option: -"},
                      ErrorCase{"DateWithoutMonth", {"-D:0-5-94"}, "Bad date in switch -D"},
                      ErrorCase{"DateWithoutDay", {"-D:12-0-94"}, "Bad date in switch -D"},
                      ErrorCase{"DateWithoutYear", {"-D:12-25"}, "Bad date in switch -D"},
                      ErrorCase{"DateAlone", {"-D"}, "Bad date in switch -D"},
                      ErrorCase{"DateBeyondDos", {"-D:1-1-2108"}, "Bad date in switch -D"},
                      ErrorCase{"DateWithALetterForYear", {"-D:12-25-J"}, "Bad date in switch -D"},
                      ErrorCase{"DayOutOfRange", {"-D:1-65536-95"}, "Bad date in switch -D"},
                      ErrorCase{"MonthOutOfRange", {"-D:13-1-95"}, "Bad date in switch -D"},
                      ErrorCase{"NoSuchDay", {"-D:2-30-96"}, "Bad date in switch -D"},
                      ErrorCase{"LimitTooLarge", {"-70000"}, "Line limit too large: -70000"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

class HelpRequest : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(HelpRequest, PrintsTheUsageTextWithCodeNineAndTouchesNothing) {
    Scratch scratch;
    fill(scratch);
    const auto before = tree_contents(scratch.data());
    const ProcessResult result = scratch.run(GetParam());
    EXPECT_EQ(result.exit_code, 9);
    // These are exactly 11 characters; the closing space keeps a version such as 1.10 from
    // matching.
    EXPECT_EQ(result.out.substr(0, 11), "ZOBRIK 1.1 ");
    const std::size_t banner_end = result.out.find('\n');
    // Everything after the banner line is compared, so nothing may follow the usage text.
    EXPECT_EQ(result.out.substr(banner_end + 1), std::string("\n\n") + kUsage);
    EXPECT_EQ(tree_contents(scratch.data()), before);
    EXPECT_TRUE(names_in(scratch.temp()).empty()) << "no temporary directory is made";
}

// Help wins over other arguments wherever it stands: glued behind a limit in "-75-h", after a file
// pattern, or after the unknown -X, which does not turn the code into 1.
INSTANTIATE_TEST_SUITE_P(Switches, HelpRequest,
                         ::testing::Values(std::vector<std::string>{"-h"},
                                           std::vector<std::string>{"-?"},
                                           std::vector<std::string>{"*", "-H"},
                                           std::vector<std::string>{"-h", "--help"},
                                           std::vector<std::string>{"-J", "*", "-75-h"},
                                           std::vector<std::string>{"-X", "-?"}));

TEST(Switches, NoArgumentsShowHowTheProgramIsUsed) {
    Scratch scratch;
    const ProcessResult result = scratch.run({});
    EXPECT_EQ(result.exit_code, 9);
    EXPECT_NE(result.out.find(kUsage), std::string::npos);
    EXPECT_TRUE(names_in(scratch.temp()).empty());
}

// Unlike an empty command line, which ends with code 9, a switch without a file pattern is a
// normal run over no files. The tree holds files that could change, so the message is not due to
// an empty directory.
TEST(Switches, ASwitchAloneProcessesNothing) {
    Scratch scratch;
    fill(scratch);
    const ProcessResult result = scratch.run({"-S"});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_NE(result.out.find("\n                         *** No files were changed! ***\n"),
              std::string::npos)
        << result.out;
}

}  // namespace
}  // namespace zobrik::test
