// The per-set loop, run in the test's own process where the settings can be
// set directly (the excluded extensions come from the INI file).
#include "run/process_pattern.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "config/excluded_extensions.h"
#include "config/settings.h"
#include "files/workspace.h"
#include "platform/console_output.h"
#include "run/run.h"
#include "platform/front_end.h"
#include "run/console_ui.h"
#include "support/scoped_temp_dir.h"
#include "text/engine.h"

namespace zobrik {
namespace {

std::string paragraph() {
    // Twelve times 36 characters make a line of 432, far over the default limit of 75, so a run
    // that takes the file has something to change.
    std::string line;
    for (int i = 0; i < 12; ++i)
        line += "several words that make a long line ";
    return line + "\nend.\n";
}

class ProcessPattern : public ::testing::Test {
  protected:
    void SetUp() override {
        // getcwd with a null buffer allocates the text, which TearDown frees.
        saved_ = getcwd(nullptr, 0);
        Result<Workspace> workspace = setup_temp_dir(fs_, "/", temp_.path());
        ASSERT_TRUE(workspace);
        // The workspace moves into run_, so from here on it is reached through run_.workspace.
        use_workspace(run_, std::move(*workspace));
        ASSERT_EQ(chdir(data_.path().c_str()), 0);
        console_.ui().console.capture(&output_);
        run_.file_count = 0;
    }
    void TearDown() override {
        // output_ is declared after console_ and so destroyed before it; the console must let go
        // of it first.
        console_.ui().console.capture(nullptr);
        // The working directory belongs to the whole process; without the way back, later tests
        // would start in this one's scratch directory.
        EXPECT_EQ(chdir(saved_), 0);
        free(saved_);
    }
    // The order of these members matters: run_ is built from console_ and fs_ and so must come
    // after them.
    PosixFileSystem fs_{failing_device_policy()};
    ConsoleUi console_{make_plain_console()};
    zobrik::Run run_{console_.ui(), fs_, failing_device_policy()};
    test::ScopedTempDir data_, temp_;
    std::string output_;
    char* saved_ = nullptr;
};

TEST_F(ProcessPattern, ExcludedExtensionsArePassedOverUncounted) {
    // L?G covers C.LOG and E.lag, whatever their case, but not D.LONGEXT, so A.TXT and D.LONGEXT
    // are the two that count.
    run_.settings.excluded = ExcludedExtensions({"BAK", "L?G"});
    for (const char* name : {"A.TXT", "B.BAK", "C.LOG", "D.LONGEXT", "E.lag"})
        test::write_file(data_.file(name), paragraph());
    EXPECT_TRUE(process_pattern(run_, "*.*"));
    EXPECT_EQ(run_.file_count, 2);
    EXPECT_TRUE(test::file_exists(data_.file("A.BAK")));
    EXPECT_TRUE(test::file_exists(data_.file("D.BAK")));
    for (const char* name : {"B.BAK", "C.LOG", "E.lag"})
        EXPECT_EQ(test::read_file(data_.file(name)), paragraph());
    // Each name is padded to 16 columns: A.TXT gets 11 blanks and D.LONGEXT 7.
    EXPECT_EQ(output_, "\n" + data_.path() + "/*.*:\nA.TXT           D.LONGEXT       \n");
    EXPECT_TRUE(std::filesystem::is_empty(run_.workspace->files_dir()));
}

TEST_F(ProcessPattern, ASetWhoseFilesAreAllExcludedPrintsNothing) {
    run_.settings.excluded = ExcludedExtensions({"*"});
    test::write_file(data_.file("A.TXT"), paragraph());
    EXPECT_TRUE(process_pattern(run_, "*.*"));
    EXPECT_EQ(run_.file_count, 0);
    // Even the heading with the directory is held back when no file is left to take.
    EXPECT_EQ(output_, "");
}

TEST_F(ProcessPattern, FinishAndStopEndsTheRunWithCodeTenAfterTheSet) {
    for (const char* name : {"A.TXT", "B.TXT"})
        test::write_file(data_.file(name), paragraph());
    // Every poll gives the same answer, so the stop is already asked for during A.TXT.
    run_.questions.poll = [](zobrik::Run&) { return static_cast<int>(kFinishAndStop); };
    const Status ended = process_pattern(run_, "*.TXT");
    ASSERT_FALSE(ended);
    EXPECT_EQ(ended.failure().exit_code, kExitStopInFile);
    EXPECT_TRUE(ended.failure().message.empty()) << "the user's own ending shows nothing";
    EXPECT_TRUE(test::file_exists(data_.file("A.BAK"))) << "finished and put in place";
    EXPECT_EQ(test::read_file(data_.file("B.TXT")), paragraph()) << "no further file is taken";
    EXPECT_FALSE(test::file_exists(data_.file("B.BAK")));
}

TEST_F(ProcessPattern, SkipFileLeavesThatFileAndGoesOn) {
    for (const char* name : {"A.TXT", "B.TXT"})
        test::write_file(data_.file(name), paragraph());
    // The lambda reaches a static without capturing it. The separate reset is needed because the
    // initialiser runs only once per process, even when the test is repeated.
    static int polls;
    polls = 0;
    run_.questions.poll = [](zobrik::Run&) {
        // The first poll falls in A.TXT, so that file is skipped; -1 asks for nothing, and B.TXT
        // runs through.
        return ++polls == 1 ? static_cast<int>(kSkipFile) : -1;
    };
    EXPECT_TRUE(process_pattern(run_, "*.TXT"));
    EXPECT_EQ(test::read_file(data_.file("A.TXT")), paragraph());
    EXPECT_FALSE(test::file_exists(data_.file("A.BAK")));
    EXPECT_TRUE(test::file_exists(data_.file("B.BAK")));
    EXPECT_EQ(run_.file_count, 1);
}

}  // namespace
}  // namespace zobrik

namespace zobrik {
namespace {

// The count of files goes on past every 16-bit bound, and the summary and
// the record list say it as it is.
TEST_F(ProcessPattern, TheFileCountIsNotLimitedTo16Bits) {
    struct Case {
        int64_t before;
        bool count_only;
        const char* summary;
    };
    // Two files are added to before, so the rounds end at 32768, just past the signed 16-bit
    // range, at 65535, the last unsigned value, at 65536, which would wrap to 0, and at 100000.
    // count_only chooses "examined" over "changed".
    const Case cases[] = {
        {32766, false, "32768 files were changed."},
        {65533, true, "65535 files were examined."},
        {65534, false, "65536 files were changed."},
        {99998, true, "100000 files were examined."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summary);
        // An earlier round leaves reworked texts and backups behind, and each round needs the long
        // originals again.
        for (const auto& entry : std::filesystem::directory_iterator(data_.path()))
            std::filesystem::remove(entry.path());
        for (const char* name : {"A.TXT", "B.TXT"})
            test::write_file(data_.file(name), paragraph());
        run_.settings.count_only = c.count_only;
        run_.settings.record_changes = true;
        ASSERT_TRUE(start_record_list(fs_, run_.record, run_.workspace->temp_dir(),
                                      kRecordFileName, kRecordTitle));
        run_.file_count = c.before;
        // Cleared so that the search below finds only this round's summary.
        output_.clear();
        ASSERT_TRUE(process_pattern(run_, "*.TXT"));
        EXPECT_EQ(run_.file_count, c.before + 2);
        ASSERT_TRUE(print_summary(run_));
        EXPECT_NE(output_.find(c.summary), std::string::npos) << output_;
        EXPECT_NE(test::read_file(data_.file("ZOBRIK.LST")).find(c.summary), std::string::npos)
            << "the list reaches the start directory with the count";
    }
}

}  // namespace
}  // namespace zobrik
