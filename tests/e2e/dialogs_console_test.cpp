// The dialogs of a run without a terminal: questions asked on standard
// output and answered, one byte a key, on standard input; the end of the
// input takes a question's stopping answer.  After every run each original's
// text is still there, under its own name or its backup name.
#include <gtest/gtest.h>

#include <sys/mount.h>

#include "e2e/e2e_helpers.h"

namespace zobrik::test {
namespace {

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

const std::string kProcessPrompt = "Select: Yes, Approve set, No, Skip set, Exit program? ";

TEST(ConsoleDialogs, AnswersOnStandardInputAreTakenInOrder) {
    Scratch scratch;
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT"})
        scratch.put(name, changing_text(name[0]));
    const auto originals = tree_contents(scratch.data());
    // Yes for A, No for B; the input ends at C's question: Exit program.
    const ProcessResult result = scratch.run({"-P", "*.TXT"}, "yn");
    EXPECT_EQ(result.exit_code, 5) << result.out;
    EXPECT_NE(result.err.find(kProcessPrompt + "y\n"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("File B.TXT of set {*.TXT}\n\n" + kProcessPrompt + "n\n"),
              std::string::npos);
    EXPECT_NE(result.err.find("File C.TXT of set {*.TXT}\n\n" + kProcessPrompt + "\n"),
              std::string::npos);
    EXPECT_EQ(result.out.find("Select:"), std::string::npos) << "no question in the output";
    EXPECT_NE(result.out.find("One file was changed."), std::string::npos) << result.out;
    EXPECT_EQ(names_in(scratch.data()),
              (std::vector<std::string>{"A.BAK", "A.TXT", "B.TXT", "C.TXT"}));
    EXPECT_EQ(read_file(scratch.at("A.BAK")), originals.at("A.TXT"));
    EXPECT_NE(read_file(scratch.at("A.TXT")), originals.at("A.TXT"));
    EXPECT_TRUE(lost_originals(scratch.data(), originals).empty());
    EXPECT_TRUE(names_in(scratch.temp()).empty());
}

TEST(ConsoleDialogs, WithStandardInputEmptyTheFirstQuestionStopsTheRun) {
    Scratch scratch;
    scratch.put("A.TXT", changing_text());
    scratch.put("B.TXT", changing_text(1));
    const auto originals = tree_contents(scratch.data());
    const ProcessResult result = scratch.run({"-P", "*.TXT"});
    EXPECT_EQ(result.exit_code, 5) << result.out;
    EXPECT_EQ(count_of(result.err, "Process Alternatives"), 1u);
    EXPECT_EQ(tree_contents(scratch.data()), originals);
    EXPECT_TRUE(names_in(scratch.temp()).empty());
}

// A capture whose second paragraph is one line of about 3000 characters:
// too long for arrays of 1024.
std::string text_with_a_long_line() {
    std::string line;
    while (line.size() < 3000)
        line += "lengthy words in one line ";
    return changing_text() + "\n" + line + "\n";
}

struct TooLongCase {
    const char* name;
    const char* input;
    int exit_code;
    bool changed;
    std::size_t asked;  // times the question came
};

// The sample settings with line arrays of 1024 bytes (the sample's own are
// the largest there are).
const std::string kSmallArrays = sample_ini_with_arrays(1024);

class TooLongLineOnConsole : public ::testing::TestWithParam<TooLongCase> {};

TEST_P(TooLongLineOnConsole, AnswersTheQuestion) {
    Scratch scratch;
    scratch.use_ini(kSmallArrays);
    scratch.put("A.TXT", text_with_a_long_line());
    scratch.put("B.TXT", changing_text(2));
    const auto originals = tree_contents(scratch.data());
    const ProcessResult result = scratch.run({"*.TXT"}, GetParam().input);
    EXPECT_EQ(result.exit_code, GetParam().exit_code) << result.out;
    EXPECT_EQ(
        count_of(result.err, " Too Long Line \nLine length in A.TXT is longer than array size!"),
        GetParam().asked)
        << result.err;
    EXPECT_EQ(read_file(scratch.at("A.TXT")) != originals.at("A.TXT"), GetParam().changed);
    EXPECT_EQ(file_exists(scratch.at("A.BAK")), GetParam().changed);
    EXPECT_TRUE(lost_originals(scratch.data(), originals).empty());
    EXPECT_TRUE(names_in(scratch.temp()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TooLongLineOnConsole,
    ::testing::Values(
        // The same file again with arrays of 4000: its long line is re-flowed.
        TooLongCase{"IncreaseSizeCleansTheSameFileAgain", "i4000\n", 0, true, 1},
        // Nothing typed: 32 more, still too small, so it is asked again and skipped.
        TooLongCase{"TooSmallASizeAsksAgain", "i\nk", 0, false, 2},
        TooLongCase{"SkipFileGoesOn", "k", 0, false, 1},
        TooLongCase{"StopEndsTheRunWithCodeTen", "s", 10, false, 1},
        TooLongCase{"TheEndOfTheInputIsStop", "", 10, false, 1}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(ConsoleDialogs, IncreaseSizeCountsTheFileOnce) {
    Scratch scratch;
    scratch.use_ini(kSmallArrays);
    scratch.put("A.TXT", text_with_a_long_line());
    const ProcessResult result = scratch.run({"*.TXT"}, "i4000\n");
    EXPECT_EQ(result.exit_code, 0) << result.out;
    EXPECT_NE(result.out.find("One file was changed."), std::string::npos) << result.out;
}

TEST(ConsoleDialogs, WithoutArgumentsTheUsageIsShown) {
    Scratch scratch;
    scratch.put("A.TXT", changing_text());
    // No box can open: the Enter Filenames dialog asks for the usage text.
    const ProcessResult result = scratch.run({}, "*.TXT\n");
    EXPECT_EQ(result.exit_code, 9);
    EXPECT_EQ(count_of(result.out, "  Usage:  ZOBRIK [options] file1 ... [options]\n"), 1u);
    EXPECT_EQ(read_file(scratch.at("A.TXT")), changing_text());
}

// Device errors need a file system that can be made read-only and back.
bool running_as_root() {
    return geteuid() == 0;
}
bool make_writable(const std::string& directory) {
    return ::mount(nullptr, directory.c_str(), nullptr, MS_REMOUNT, nullptr) == 0;
}

class DeviceErrorOnConsole : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!running_as_root()) GTEST_SKIP() << "a read-only file system needs the superuser";
        disk_ = std::make_unique<SmallDisk>(directory(), "1m");
        if (!disk_->mounted()) GTEST_SKIP() << "tmpfs cannot be mounted here";
        for (const char* name : {"A.TXT", "B.TXT", "C.TXT"})
            write_file(directory() + "/" + name, changing_text(name[0]));
        originals_ = tree_contents(directory());
    }
    std::string directory() const { return scratch_.root() + "/disk"; }
    std::string at(const std::string& name) const { return directory() + "/" + name; }
    ProcessOptions options() const {
        ProcessOptions o = scratch_.options();
        o.working_dir = directory();
        return o;
    }
    Scratch scratch_;
    std::unique_ptr<SmallDisk> disk_;
    std::map<std::string, std::string> originals_;
};

TEST_F(DeviceErrorOnConsole, RetryAfterTheCauseIsGoneCompletesTheRun) {
    ASSERT_TRUE(disk_->make_read_only());
    Child child(zobrik_binary(), {"*.TXT"}, options());
    ASSERT_TRUE(child.wait_for_output("Select: Retry, Exit program? ")) << child.output();
    EXPECT_NE(
        child.output().find(" Hardware Problem \nDrive " + directory() + " is write-protected!\n"),
        std::string::npos)
        << child.output();
    ASSERT_TRUE(make_writable(directory()));
    child.send("r");
    EXPECT_EQ(child.wait_exit(), 0) << child.output();
    EXPECT_NE(child.output().find("3 files were changed."), std::string::npos) << child.output();
    for (const char* name : {"A", "B", "C"})
        EXPECT_EQ(read_file(at(std::string(name) + ".BAK")),
                  originals_.at(std::string(name) + ".TXT"));
    EXPECT_TRUE(names_in(scratch_.temp()).empty());
}

TEST_F(DeviceErrorOnConsole, ExitProgramPutsEverythingInOrderFirst) {
    // Yes for A: its new text waits in the temporary directory (another file
    // system).  The disk turns read-only before B: B's backup cannot be made.
    Child child(zobrik_binary(), {"-P", "*.TXT"}, options());
    ASSERT_TRUE(child.wait_for_output("File A.TXT of set")) << child.output();
    child.send("y");
    ASSERT_TRUE(child.wait_for_output("File B.TXT of set")) << child.output();
    ASSERT_TRUE(disk_->make_read_only());
    child.send("y");
    ASSERT_TRUE(child.wait_for_output(" Hardware Problem ")) << child.output();
    child.send("e");
    // The exit clean-up moves A's new text into place and meets the
    // read-only disk again; once it is writable again, Retry lets it finish.
    const std::size_t first = child.output().rfind(" Hardware Problem ");
    ASSERT_TRUE(child.wait_for_output(" Hardware Problem ", first + 1)) << child.output();
    ASSERT_TRUE(make_writable(directory()));
    child.send("r");
    EXPECT_EQ(child.wait_exit(), 3) << child.output();
    EXPECT_NE(child.output().find("One file was changed."), std::string::npos) << child.output();
    EXPECT_EQ(count_of(child.output(), "ZOBRIK 1.1"), 2u) << "the closing lines are printed";
    EXPECT_EQ(read_file(at("A.BAK")), originals_.at("A.TXT"));
    EXPECT_NE(read_file(at("A.TXT")), originals_.at("A.TXT"));
    EXPECT_EQ(read_file(at("B.TXT")), originals_.at("B.TXT"));
    EXPECT_EQ(read_file(at("C.TXT")), originals_.at("C.TXT"));
    EXPECT_FALSE(file_exists(at("B.BAK")));
    EXPECT_TRUE(lost_originals(directory(), originals_).empty());
    EXPECT_TRUE(names_in(scratch_.temp()).empty()) << "the temporary directory is gone";
}

}  // namespace
}  // namespace zobrik::test
