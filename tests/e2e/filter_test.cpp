// Filter mode: `zobrik -` cleans standard input to standard output, byte for
// byte as the same text cleaned in place, and touches nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/e2e_helpers.h"

namespace zobrik::test {
namespace {

// Feeds texts to the zobrik binary through standard input and checks its output, messages and exit
// code. The parameterised suite cleans each text twice, first as IN.TXT in a scratch directory and
// then through `-`. The file left by the first run is the expected output of the second, so no
// cleaned text is stored here. The FilterLimits tests build small inputs of their own for long
// lines, counting and a refused argument.
std::string read_source(const std::string& relative) {
    std::ifstream in(std::string(ZOBRIK_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first line is one unbroken word, so a length of 3000 takes 3001 bytes with its newline. The
// paragraph after it is one that cleaning changes, which shows whether work went on past the long
// line.
std::string long_word_line(std::size_t length) {
    return std::string(length, 'x') + "\n" + changing_text() + "\n";
}

// Over 4 MB of the examples, the size from which a text is cleaned in pieces.
std::string big_text() {
    const std::string examples = read_source("examples/NOTES.TXT") +
                                 read_source("examples/LIBRARY.TXT") + changing_text() + "\n";
    std::string text;
    // 5u << 20 is 5,242,880 bytes, so the text ends with a whole copy beyond the 4 MB mark. The
    // newline added to `examples` keeps it from being empty, which would make this loop endless.
    while (text.size() < (5u << 20))
        text += examples;
    return text;
}

struct FilterCase {
    std::string name;
    std::string text;
    std::vector<std::string> switches;
};

// The NUL text passes its length, 6, because a plain C string would stop at the first byte. `\x1A`
// stands apart from `after` because a and f are hex digits and would join the escape.
std::vector<FilterCase> filter_cases() {
    return {
        {"ForumCapture", read_source("examples/FORUM.CAP"), {}},
        {"LibraryListing", read_source("examples/LIBRARY.TXT"), {}},
        {"Notes", read_source("examples/NOTES.TXT"), {}},
        {"NotesAt60Justified", read_source("examples/NOTES.TXT"), {"-60", "-J"}},
        {"NotesUnwrapped", read_source("examples/NOTES.TXT"), {"-U"}},
        {"CrLfLineEnds", "first line of a paragraph that is long enough to be re-flowed here\r\n"
                         "and more words on the next\r\n",
         {}},
        {"Unchanged", unchanging_text(), {}},
        {"NulByteIsNoText", changing_text() + std::string("\0tail\n", 6), {}},
        {"TextAfterCtrlZ", changing_text() + "\x1A" + "after\n", {}},
        // Cleaned in pieces on several threads from standard input, on one
        // thread in place.
        {"BigTextInPieces", big_text(), {"-J"}},
    };
}

class Filter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(Filter, GivesTheBytesOfAFileCleanedInPlace) {
    const FilterCase& c = GetParam();
    ScopedTempDir scratch;
    fs::create_directory(scratch.file("tmp"));
    write_file(scratch.file("IN.TXT"), c.text);
    ProcessOptions options;
    options.working_dir = scratch.path();
    // One job here and eight in the second run, so a result that depends on the number of jobs
    // shows up as a difference.
    options.environment = {"TEMP=" + scratch.file("tmp"), "ZOBRIK_JOBS=1"};
    std::vector<std::string> in_place = c.switches;
    in_place.push_back("-B-");
    in_place.push_back("IN.TXT");
    const ProcessResult cleaned = run_process(zobrik_binary(), in_place, options);
    ASSERT_EQ(cleaned.exit_code, 0) << cleaned.out << cleaned.err;

    options.input = c.text;
    options.environment = {"TEMP=" + scratch.file("tmp"), "ZOBRIK_JOBS=8"};
    std::vector<std::string> filter = c.switches;
    filter.push_back("-");
    const ProcessResult piped = run_process(zobrik_binary(), filter, options);
    EXPECT_EQ(piped.exit_code, 0) << piped.err;
    const std::string in_place_text = read_file(scratch.file("IN.TXT"));
    if (c.text.size() > 100000)  // no line-by-line report of two big texts
        EXPECT_TRUE(piped.out == in_place_text) << "the texts differ";
    else
        EXPECT_EQ(piped.out, in_place_text) << "nothing else on standard output";
    EXPECT_EQ(piped.err, "");
    // Both runs had this directory as TEMP, so the check covers the in-place run as well as the
    // filter.
    EXPECT_TRUE(fs::is_empty(scratch.file("tmp"))) << "no temporary file";
}

INSTANTIATE_TEST_SUITE_P(Texts, Filter, ::testing::ValuesIn(filter_cases()),
                         [](const ::testing::TestParamInfo<FilterCase>& param_info) {
                             return param_info.param.name;
                         });

TEST(FilterLimits, ALineLongerThanTheArraysGrowsThemWithoutAQuestion) {
    const std::string text = long_word_line(3000);  // ArraySize is 1024
    ProcessOptions options;
    options.input = text;
    const ProcessResult piped = run_process(zobrik_binary(), {"-"}, options);
    EXPECT_EQ(piped.exit_code, 0) << piped.err;
    EXPECT_EQ(piped.err, "");
    EXPECT_EQ(piped.out.substr(0, 3001), std::string(3000, 'x') + "\n");
    // The first 3001 bytes are compared with the input just above, so the difference sought here
    // lies after them.
    EXPECT_NE(piped.out, text) << "the paragraph after it is still re-flowed";
}

TEST(FilterLimits, ALineBeyondTheLargestArrayLeavesTheTextAsItWas) {
    const std::string text = long_word_line(70000);
    ProcessOptions options;
    options.input = text;
    const ProcessResult piped = run_process(zobrik_binary(), {"-"}, options);
    EXPECT_EQ(piped.exit_code, 0);
    EXPECT_EQ(piped.out, text);
    EXPECT_EQ(std::count(piped.err.begin(), piped.err.end(), '\n'), 1) << piped.err;
}

TEST(FilterLimits, CountsLongLinesOfStandardInput) {
    ProcessOptions options;
    options.input = "short\n" + std::string(90, 'y') + "\n";
    const ProcessResult piped = run_process(zobrik_binary(), {"-C", "-"}, options);
    EXPECT_EQ(piped.exit_code, 0);
    // Only the second line, of 90 characters, counts as long. Comparing the whole output also
    // shows that the text itself is not printed.
    EXPECT_EQ(piped.out, "-            has 1 long line(s) starting with line 2.\n");
}

TEST(FilterLimits, AFileNameBesideTheDashIsRefused) {
    ScopedTempDir scratch;
    // Cleaning would change this text, so the last comparison shows that the named file was left
    // alone.
    write_file(scratch.file("A.TXT"), changing_text());
    ProcessOptions options;
    options.working_dir = scratch.path();
    const ProcessResult result = run_process(zobrik_binary(), {"-", "A.TXT"}, options);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("A.TXT"), std::string::npos) << result.err;
    EXPECT_EQ(read_file(scratch.file("A.TXT")), changing_text());
}

}  // namespace
}  // namespace zobrik::test
