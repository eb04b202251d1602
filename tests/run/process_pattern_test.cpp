// The per-set loop, run in the test's own process where the settings can be
// set directly (the excluded extensions come from the INI file).
#include "run/process_pattern.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "config/excluded_extensions.h"
#include "config/settings.h"
#include "files/backups.h"
#include "files/directories.h"
#include "platform/console_output.h"
#include "run/run_end.h"
#include "run/run_state.h"
#include "support/scoped_temp_dir.h"
#include "text/engine.h"

namespace zobrik {
namespace {

struct RunEnded {
    int code;
};
[[noreturn]] void throw_end(int code) {
    throw RunEnded{code};
}

std::string paragraph() {
    std::string line;
    for (int i = 0; i < 12; ++i)
        line += "several words that make a long line ";
    return line + "\nend.\n";
}

class ProcessPattern : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_settings();
        saved_ = getcwd(nullptr, 0);
        std::filesystem::create_directories(temp_.path() + "/FILES");
        run_dirs.temp_dir = temp_.path();
        run_dirs.temp_files_dir = temp_.path() + "/FILES";
        ASSERT_EQ(chdir(data_.path().c_str()), 0);
        set_end_run_hook(throw_end);
        set_exit_cleanup(nullptr);
        set_console_capture(&output_);
        run_state.file_count = 0;
    }
    void TearDown() override {
        set_console_capture(nullptr);
        set_end_run_hook(nullptr);
        EXPECT_EQ(chdir(saved_), 0);
        free(saved_);
        run_dirs = RunDirectories{};
        replacement = Replacement{};
        reset_settings();
    }
    test::ScopedTempDir data_, temp_;
    std::string output_;
    char* saved_ = nullptr;
};

TEST_F(ProcessPattern, ExcludedExtensionsArePassedOverUncounted) {
    text_lists.excluded_extensions = {"BAK", "L?G"};
    prepare_excluded_extensions();
    for (const char* name : {"A.TXT", "B.BAK", "C.LOG", "D.LONGEXT", "E.lag"})
        test::write_file(data_.file(name), paragraph());
    process_pattern("*.*", RuleList{});
    EXPECT_EQ(run_state.file_count, 2);
    EXPECT_TRUE(test::file_exists(data_.file("A.BAK")));
    EXPECT_TRUE(test::file_exists(data_.file("D.BAK")));
    for (const char* name : {"B.BAK", "C.LOG", "E.lag"})
        EXPECT_EQ(test::read_file(data_.file(name)), paragraph());
    EXPECT_EQ(output_, "\n" + data_.path() + "/*.*:\nA.TXT           D.LONGEXT       \n");
    EXPECT_TRUE(std::filesystem::is_empty(run_dirs.temp_files_dir));
}

TEST_F(ProcessPattern, ASetWhoseFilesAreAllExcludedPrintsNothing) {
    text_lists.excluded_extensions = {"*"};
    prepare_excluded_extensions();
    test::write_file(data_.file("A.TXT"), paragraph());
    process_pattern("*.*", RuleList{});
    EXPECT_EQ(run_state.file_count, 0);
    EXPECT_EQ(output_, "");
}

TEST_F(ProcessPattern, FinishAndStopEndsTheRunWithCodeTenAfterTheSet) {
    for (const char* name : {"A.TXT", "B.TXT"})
        test::write_file(data_.file(name), paragraph());
    const InFileQuestions finish{[](const std::string&) { return static_cast<int>(kFinishAndStop); },
                                 nullptr};
    try {
        process_pattern("*.TXT", RuleList{}, finish);
        ADD_FAILURE() << "the run should have ended";
    } catch (const RunEnded& ended) {
        EXPECT_EQ(ended.code, kExitStopInFile);
    }
    EXPECT_TRUE(test::file_exists(data_.file("A.BAK"))) << "finished and put in place";
    EXPECT_EQ(test::read_file(data_.file("B.TXT")), paragraph()) << "no further file is taken";
    EXPECT_FALSE(test::file_exists(data_.file("B.BAK")));
}

TEST_F(ProcessPattern, SkipFileLeavesThatFileAndGoesOn) {
    for (const char* name : {"A.TXT", "B.TXT"})
        test::write_file(data_.file(name), paragraph());
    static int polls;
    polls = 0;
    const InFileQuestions skip_first{
        [](const std::string&) { return ++polls == 1 ? static_cast<int>(kSkipFile) : -1; },
        nullptr};
    process_pattern("*.TXT", RuleList{}, skip_first);
    EXPECT_EQ(test::read_file(data_.file("A.TXT")), paragraph());
    EXPECT_FALSE(test::file_exists(data_.file("A.BAK")));
    EXPECT_TRUE(test::file_exists(data_.file("B.BAK")));
    EXPECT_EQ(run_state.file_count, 1);
}

}  // namespace
}  // namespace zobrik
