// A set of files whose replacement fails part way, run in the test's own
// process on a file system that fails on purpose: the run ends with the
// code and the message of today, and no original is lost.
#include <errno.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "config/settings.h"
#include "platform/console_output.h"
#include "run/process_pattern.h"
#include "run/run.h"
#include "platform/front_end.h"
#include "run/console_ui.h"
#include "support/faulty_file_system.h"
#include "support/scoped_temp_dir.h"
#include "text/engine.h"

namespace zobrik {
namespace {

std::string paragraph(char letter) {
    std::string line;
    for (int i = 0; i < 12; ++i)
        line += std::string(1, letter) + " several words that make a long line ";
    return line + "\nend.\n";
}

class SetFaults : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = getcwd(nullptr, 0);
        Result<Workspace> workspace = setup_temp_dir(fs_, "/", temp_.path());
        ASSERT_TRUE(workspace);
        use_workspace(run_, std::move(*workspace));
        run_.cleanup_armed = true;
        ASSERT_EQ(chdir(data_.path().c_str()), 0);
        console_.ui().console.capture(&output_);
        run_.file_count = 0;
        for (char letter : {'A', 'B'})
            test::write_file(data_.file(std::string(1, letter) + ".TXT"), paragraph(letter));
    }
    void TearDown() override {
        console_.ui().console.capture(nullptr);
        EXPECT_EQ(chdir(saved_), 0);
        free(saved_);
    }
    // Runs the set and returns the code the run ended with (0: it did not
    // end), its message shown as the run shows it.
    int run_set() {
        const Status ended = process_pattern(run_, "*.TXT");
        if (ended) return 0;
        show_failure(run_.ui, ended.failure());
        return ended.failure().exit_code;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(data_.path()))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
    std::string at(const std::string& name) const { return test::read_file(data_.file(name)); }

    test::ScopedTempDir data_, temp_;
    test::FaultyFileSystem fs_;
    ConsoleUi console_{make_plain_console()};
    zobrik::Run run_{console_.ui(), fs_, failing_device_policy()};
    std::string output_;
    char* saved_ = nullptr;
};

TEST_F(SetFaults, ARefusedRenameToTheBackupNameEndsTheRunWithCodeTwo) {
    fs_.fail_rename(2, EACCES);  // B's
    EXPECT_EQ(run_set(), kExitCannotOpen);
    const std::size_t message = output_.find("Could not rename this file to its backup name:");
    ASSERT_NE(message, std::string::npos) << output_;
    const std::size_t name = output_.find("B.TXT\n", message);
    ASSERT_NE(name, std::string::npos) << output_;
    EXPECT_NE(output_.find(error_text(EACCES), name), std::string::npos)
        << "the system's reason follows the name: " << output_;
    EXPECT_EQ(at("B.TXT"), paragraph('B'));
    EXPECT_EQ(at("A.BAK"), paragraph('A')) << "A waits for the end of the set, its original kept";
}

TEST_F(SetFaults, ASyncThatFailsGivesEveryOriginalItsNameBack) {
    fs_.fail_sync(1, EIO);
    EXPECT_EQ(run_set(), kExitFileError);
    EXPECT_NE(output_.find("Error writing output file:"), std::string::npos) << output_;
    EXPECT_NE(output_.find(error_text(EIO)), std::string::npos) << output_;
    EXPECT_EQ(names(), (std::vector<std::string>{"A.TXT", "B.TXT"}));
    EXPECT_EQ(at("A.TXT"), paragraph('A'));
    EXPECT_EQ(at("B.TXT"), paragraph('B'));
}

// The new texts are forced to the disk one by one at the end of the set,
// then the renames into place.  Whichever sync fails, the run ends with
// "Error writing output file" and every original keeps its name: nothing
// that is not known to be on the disk takes an original's place.
TEST_F(SetFaults, WhicheverSyncFailsNoOriginalIsReplaced) {
    const struct {
        const char* why;
        int nth;  // the sync that fails
    } cases[] = {
        {"the first new text", 1},
        {"the second new text", 2},
        {"the renames into place", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        for (const auto& entry : std::filesystem::directory_iterator(data_.path()))
            std::filesystem::remove(entry.path());
        for (char letter : {'A', 'B'})
            test::write_file(data_.file(std::string(1, letter) + ".TXT"), paragraph(letter));
        zobrik::Run run{console_.ui(), fs_, failing_device_policy()};
        Result<Workspace> workspace = setup_temp_dir(fs_, "/", temp_.path());
        ASSERT_TRUE(workspace);
        use_workspace(run, std::move(*workspace));
        run.cleanup_armed = true;
        run.file_count = 0;
        output_.clear();

        fs_.fail_sync(c.nth, EIO);
        const Status ended = process_pattern(run, "*.TXT");
        ASSERT_FALSE(ended);
        show_failure(run.ui, ended.failure());
        EXPECT_EQ(ended.failure().exit_code, kExitFileError);
        EXPECT_NE(output_.find("Error writing output file:"), std::string::npos) << output_;
        EXPECT_NE(output_.find(error_text(EIO)), std::string::npos) << output_;
        EXPECT_EQ(names(), (std::vector<std::string>{"A.TXT", "B.TXT"}));
        EXPECT_EQ(at("A.TXT"), paragraph('A'));
        EXPECT_EQ(at("B.TXT"), paragraph('B'));
        fs_.fail_sync(0, 0);
        (void)run.finish(false);
        EXPECT_EQ(names(), (std::vector<std::string>{"A.TXT", "B.TXT"}));
    }
}

// The set's directory on another file system that is full: every move
// copies, and every copy fails.  The new texts themselves still fit.
TEST_F(SetFaults, MovesOntoAFullDiskKeepEveryBackup) {
    run_.settings.SaveOriginal = false;  // -B-: the backups would go after the moves
    fs_.fail_rename(3, EXDEV, true);
    const EngineSettings defaults;
    fs_.fill_disk_after(
        static_cast<int64_t>(clean_bytes(paragraph('A'), defaults, RuleList{}).bytes.size() +
                             clean_bytes(paragraph('B'), defaults, RuleList{}).bytes.size()));
    EXPECT_EQ(run_set(), kExitFileError);
    EXPECT_NE(output_.find("Problem copying to A.TXT\n" + error_text(ENOSPC)), std::string::npos)
        << output_;
    EXPECT_EQ(names(), (std::vector<std::string>{"A.BAK", "B.BAK"}))
        << "no partial file under a name, no backup deleted";
    EXPECT_EQ(at("A.BAK"), paragraph('A'));
    EXPECT_EQ(at("B.BAK"), paragraph('B'));
    EXPECT_TRUE(run_.replacement->move_failed());
    EXPECT_EQ(run_.replacement->new_files().size(), 2u) << "the new texts wait in the workspace";
}

TEST_F(SetFaults, AFileInWorkThatTheRunLeavesGetsItsNameBack) {
    // The run ends while B is in work: its output cannot be opened.
    const std::string files_dir = run_.workspace->files_dir();
    std::filesystem::create_directory(files_dir + "/B.TXT");
    EXPECT_EQ(run_set(), kExitCannotOpen);
    EXPECT_NE(output_.find("Could not open output file:"), std::string::npos) << output_;
    ASSERT_TRUE(run_.in_work);
    EXPECT_EQ(run_.in_work->backup_name(), "B.BAK");
    EXPECT_TRUE(run_.finish(false));
    EXPECT_EQ(at("B.TXT"), paragraph('B'));
    EXPECT_FALSE(test::file_exists(data_.file("B.BAK")));
    EXPECT_NE(at("A.TXT"), paragraph('A')) << "the finished file is put in place";
    EXPECT_EQ(at("A.BAK"), paragraph('A'));
    std::filesystem::remove(files_dir + "/B.TXT");
}

// The Hardware Problem question, answered "Exit program" on a write of the
// new text that keeps failing: asked once, the run ends with code 3 and
// nothing more to say, and every original keeps its name.
TEST_F(SetFaults, AWriteErrorAnsweredExitProgramAsksOnce) {
    struct ExitProgram final : DeviceErrorPolicy {
        int asked = 0;
        DeviceAnswer on_device_error(int, bool, const std::string&) override {
            ++asked;
            return DeviceAnswer::ExitProgram;
        }
    } policy;
    fs_.ask_on_device_errors(&policy);
    fs_.fail_write(1, EIO, true);
    EXPECT_EQ(run_set(), kExitFileError);
    EXPECT_TRUE(run_.finish(false));
    EXPECT_EQ(policy.asked, 1);
    EXPECT_EQ(output_.find("Error writing output file"), std::string::npos) << output_;
    EXPECT_EQ(names(), (std::vector<std::string>{"A.TXT", "B.TXT"}));
    EXPECT_EQ(at("A.TXT"), paragraph('A'));
    EXPECT_EQ(at("B.TXT"), paragraph('B'));
    fs_.ask_on_device_errors(nullptr);
}

}  // namespace
}  // namespace zobrik

namespace zobrik {
namespace {

// The record list of a long run on a disk that fails: whichever step
// fails, the run fails naming the list and the reason, the list written so
// far stays in the temporary directory, and an older list in the start
// directory is left as it was.
TEST_F(SetFaults, ARecordListThatCannotBeWrittenNeverReplacesAnOlderOne) {
    struct Case {
        const char* why;
        int64_t room;  // bytes the disk takes, or -1
        int write_error, sync_error, rename_error;
        int reason;
    };
    const Case cases[] = {
        {"the disk fills up part way", 70000, 0, 0, 0, ENOSPC},
        {"the disk is full from the start", 0, 0, 0, 0, ENOSPC},
        {"a write fails", -1, EIO, 0, 0, EIO},
        {"the sync fails", -1, 0, EIO, 0, EIO},
        {"the move fails", -1, 0, 0, EACCES, EACCES},
    };
    const std::string older = "an older, complete list\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        test::write_file(data_.file("ZOBRIK.LST"), older);
        run_.settings.record_changes = true;
        ASSERT_TRUE(start_record_list(fs_, run_.record, run_.workspace->temp_dir(),
                                      kRecordFileName, kRecordTitle));
        fs_.fill_disk_after(c.room);
        fs_.fail_write(c.write_error ? 1 : 0, c.write_error);
        fs_.fail_sync(c.sync_error ? 1 : 0, c.sync_error);
        fs_.fail_rename(c.rename_error ? 1 : 0, c.rename_error);
        for (int i = 0; i < 10000; ++i)  // far more than one write's worth
            record_entry(run_.record, "FILE" + std::to_string(i) + ".TXT", "");
        run_.file_count = 10000;
        const Status done = print_summary(run_);
        fs_.fill_disk_after(-1);
        ASSERT_FALSE(done);
        EXPECT_EQ(done.failure().exit_code, kExitFileError);
        EXPECT_EQ(done.failure().message.view(), "Could not write record file:\n%s");
        EXPECT_EQ(done.failure().argument, "ZOBRIK.LST");
        EXPECT_EQ(done.failure().reason, error_text(c.reason)) << "the reason is the last line";
        EXPECT_EQ(at("ZOBRIK.LST"), older);
        EXPECT_TRUE(test::file_exists(run_.workspace->temp_dir() + "/ZOBRIK.LST"))
            << "what was written stays where it was";
        EXPECT_FALSE(run_.record.is_open());
        std::filesystem::remove(run_.workspace->temp_dir() + "/ZOBRIK.LST");
    }
    // With room, the complete list takes the older one's place.
    ASSERT_TRUE(start_record_list(fs_, run_.record, run_.workspace->temp_dir(), kRecordFileName,
                                  kRecordTitle));
    record_entry(run_.record, "ONE.TXT", "");
    run_.file_count = 1;
    ASSERT_TRUE(print_summary(run_));
    EXPECT_NE(at("ZOBRIK.LST").find("ONE.TXT"), std::string::npos);
    EXPECT_NE(at("ZOBRIK.LST").find("One file was changed."), std::string::npos);
}

}  // namespace
}  // namespace zobrik
