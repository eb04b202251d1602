// The replacement of files when the disk fails: a rename, a write, a sync
// refused, a disk that fills up.  Whatever fails, every original's text is
// at every step under its own name or its backup name (or its new text
// stands in its place).
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>

#include "files/copy_move.h"
#include "files/file_in_work.h"
#include "files/replacement_set.h"
#include "files/workspace.h"
#include "support/faulty_file_system.h"
#include "support/scoped_temp_dir.h"

namespace zobrik {
namespace {

using files::FileInWork;
using files::set_aside_original;
using test::FaultyFileSystem;

std::string text_of(char letter) {
    return std::string(3000, letter) + "\n";
}

std::string new_text_of(char letter) {
    return "new " + std::string(2000, letter) + "\n";
}

// Files in the current directory (a fresh one), with a workspace beside it.
class ReplacementFaults : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = getcwd(nullptr, 0);
        ASSERT_EQ(chdir(data_.path().c_str()), 0);
        Result<Workspace> made = setup_temp_dir(fs_, "/", temp_.path());
        ASSERT_TRUE(made) << made.failure().message.view();
        workspace_.emplace(std::move(*made));
    }
    void TearDown() override {
        fs_.set_observer(nullptr);
        EXPECT_EQ(chdir(saved_), 0);
        free(saved_);
    }

    // Writes the originals and remembers their texts.
    void put(const std::vector<char>& letters) {
        for (char letter : letters) {
            const std::string name = std::string(1, letter) + ".TXT";
            test::write_file(data_.file(name), text_of(letter));
            originals_[name] = text_of(letter);
        }
    }

    // Sets the file aside and writes its new text, as a cleaned file has it.
    FileInWork take(const std::string& name) {
        Result<std::optional<FileInWork>> taken = set_aside_original(fs_, *workspace_, name);
        if (!taken || !*taken) throw std::runtime_error("could not set aside " + name);
        FileInWork work = std::move(**taken);
        test::write_file(work.output_path(), new_text_of(name[0]));
        return work;
    }

    // Takes each file as the run does, keeps its new text in `set` and
    // queues its backup for deletion (-B-).
    void keep_with_backups_queued(ReplacementSet& set, std::initializer_list<char> letters) {
        for (char letter : letters) {
            FileInWork work = take(std::string(1, letter) + ".TXT");
            set.keep_new_file(work);
            set.queue_backup_deletion(work.backup_name(), 0);
        }
    }

    // The originals whose text is nowhere: not under the name, not under a
    // backup name, and no new text in its place.
    std::vector<std::string> lost() const {
        std::vector<std::string> missing;
        for (const auto& [name, text] : originals_) {
            bool found = test::file_exists(data_.file(name)) &&
                         (test::read_file(data_.file(name)) == text ||
                          test::read_file(data_.file(name)) == new_text_of(name[0]));
            for (const auto& entry : std::filesystem::directory_iterator(data_.path()))
                found = found || test::read_file(entry.path().string()) == text;
            if (!found) missing.push_back(name);
        }
        return missing;
    }

    // Checks after every change passed to the disk that nothing is lost.
    void watch() {
        fs_.set_observer([this](const std::string& step) {
            const std::vector<std::string> missing = lost();
            EXPECT_TRUE(missing.empty()) << "after " << step << ": " << missing.front();
        });
    }

    test::ScopedTempDir data_, temp_;
    FaultyFileSystem fs_;
    std::optional<Workspace> workspace_;
    std::map<std::string, std::string> originals_;
    char* saved_ = nullptr;
};

TEST_F(ReplacementFaults, AGuardLetGoUncommittedGivesTheOriginalItsNameBack) {
    put({'A'});
    watch();
    std::string output;
    {
        FileInWork work = take("A.TXT");
        output = work.output_path();
        EXPECT_EQ(work.backup_name(), "A.BAK");
        EXPECT_FALSE(test::file_exists(data_.file("A.TXT")));
        FileInWork moved = std::move(work);  // the guard may change hands
        EXPECT_FALSE(work.active());
    }
    EXPECT_EQ(test::read_file(data_.file("A.TXT")), text_of('A'));
    EXPECT_FALSE(test::file_exists(data_.file("A.BAK")));
    EXPECT_FALSE(test::file_exists(output)) << "the new text is dropped";
}

TEST_F(ReplacementFaults, TheRenameToTheBackupNameFails) {
    struct Case {
        const char* why;
        int error;
        bool sticky;
    };
    // EEXIST is a race with another program, tried again; the rest fail at once.
    const Case cases[] = {
        {"refused", EACCES, false},
        {"read-only file system", EROFS, false},
        {"the backup name is always taken meanwhile", EEXIST, true},
    };
    put({'A'});
    for (const Case& c : cases) {
        fs_.fail_rename(1, c.error, c.sticky);
        Result<std::optional<FileInWork>> taken = set_aside_original(fs_, *workspace_, "A.TXT");
        ASSERT_FALSE(taken) << c.why;
        EXPECT_EQ(taken.failure().exit_code, kExitCannotOpen) << c.why;
        EXPECT_EQ(taken.failure().message.view(),
                  "Could not rename this file to its backup name:\n%s")
            << c.why;
        EXPECT_EQ(taken.failure().argument, "A.TXT");
        EXPECT_TRUE(taken.failure().centre);
        EXPECT_EQ(fs_.renames(), c.sticky ? 11 : 1) << c.why;
        EXPECT_EQ(test::read_file(data_.file("A.TXT")), text_of('A')) << c.why;
    }
    // One lost race is tried again and wins.
    fs_.fail_rename(1, EEXIST);
    Result<std::optional<FileInWork>> taken = set_aside_original(fs_, *workspace_, "A.TXT");
    ASSERT_TRUE(taken && *taken);
    EXPECT_EQ(fs_.renames(), 2);
    EXPECT_EQ(test::read_file(data_.file("A.BAK")), text_of('A'));
}

TEST_F(ReplacementFaults, AFileGoneBeforeItIsTakenIsNoFailure) {
    Result<std::optional<FileInWork>> taken = set_aside_original(fs_, *workspace_, "GONE.TXT");
    ASSERT_TRUE(taken);
    EXPECT_FALSE(*taken);
}

TEST_F(ReplacementFaults, TheRenameBackFailsAndTheTextStaysUnderTheBackupName) {
    put({'A'});
    FileInWork work = take("A.TXT");
    fs_.fail_rename(1, EIO);
    const Status restored = work.restore();
    ASSERT_FALSE(restored);
    EXPECT_EQ(restored.failure().exit_code, kExitFileError);
    EXPECT_EQ(restored.failure().message.view(), "Problem copying to %s");
    EXPECT_EQ(restored.failure().argument, "A.TXT");
    EXPECT_EQ(test::read_file(data_.file("A.BAK")), text_of('A'));
    EXPECT_FALSE(work.active()) << "nothing more is tried";
}

TEST_F(ReplacementFaults, ASetIsPutInPlaceAndItsBackupsGoLast) {
    put({'A', 'B'});
    watch();
    ReplacementSet set(fs_, *workspace_);
    for (const char* name : {"A.TXT", "B.TXT"}) {
        FileInWork work = take(name);
        set.keep_new_file(work);
        EXPECT_FALSE(work.active());
        set.queue_backup_deletion(work.backup_name(), 0);
    }
    EXPECT_EQ(test::read_file(data_.file("A.BAK")), text_of('A')) << "kept until the end of the set";
    ASSERT_TRUE(set.move_new_files_back());
    EXPECT_TRUE(set.new_files().empty());
    set.delete_queued_backups();
    for (char letter : {'A', 'B'}) {
        const std::string name = std::string(1, letter);
        EXPECT_EQ(test::read_file(data_.file(name + ".TXT")), new_text_of(letter));
        EXPECT_FALSE(test::file_exists(data_.file(name + ".BAK")));
    }
    EXPECT_TRUE(std::filesystem::is_empty(workspace_->files_dir()));
}

// Each new text is forced to the disk before any of them takes a name, and
// the renames before any backup goes.
TEST_F(ReplacementFaults, NothingTakesANameBeforeItIsOnTheDisk) {
    put({'A', 'B', 'C'});
    ReplacementSet set(fs_, *workspace_);
    keep_with_backups_queued(set, {'A', 'B', 'C'});
    std::vector<std::string> steps;
    fs_.set_observer([&steps](const std::string& step) { steps.push_back(step); });
    ASSERT_TRUE(set.move_new_files_back());
    set.delete_queued_backups();
    fs_.set_observer(nullptr);
    const auto first = [&steps](const std::string& start) {
        return std::find_if(steps.begin(), steps.end(),
                            [&start](const std::string& step) { return step.starts_with(start); }) -
               steps.begin();
    };
    const auto last_sync = std::find_if(steps.rbegin(), steps.rend(), [](const std::string& step) {
        return step.starts_with("sync ") && step.find("/FILES/") != std::string::npos;
    });
    ASSERT_NE(last_sync, steps.rend()) << "the new texts are forced to the disk";
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT"})
        EXPECT_LT(first("sync " + workspace_->files_dir() + "/" + name), first("rename ")) << name;
    EXPECT_LT(first("delete A.BAK"), static_cast<std::ptrdiff_t>(steps.size()));
    EXPECT_LT(first("rename "), first("delete A.BAK"));
    for (char letter : {'A', 'B', 'C'})
        EXPECT_EQ(test::read_file(data_.file(std::string(1, letter) + ".TXT")),
                  new_text_of(letter));
}

TEST_F(ReplacementFaults, ASyncThatFailsGivesTheSetItsOriginalsBack) {
    put({'A', 'B'});
    ReplacementSet set(fs_, *workspace_);
    keep_with_backups_queued(set, {'A', 'B'});
    watch();
    fs_.fail_sync(1, EIO);
    const Status moved = set.move_new_files_back();
    ASSERT_FALSE(moved);
    EXPECT_EQ(moved.failure().exit_code, kExitFileError);
    EXPECT_EQ(moved.failure().message.view(), "Error writing output file:\n%s");
    EXPECT_EQ(moved.failure().argument, error_text(EIO) + "\n");
    set.delete_queued_backups();
    for (char letter : {'A', 'B'}) {
        const std::string name = std::string(1, letter);
        EXPECT_EQ(test::read_file(data_.file(name + ".TXT")), text_of(letter));
        EXPECT_FALSE(test::file_exists(data_.file(name + ".BAK")));
    }
    EXPECT_TRUE(std::filesystem::is_empty(workspace_->files_dir()));
}

// The moves into place fail one by one: whichever fails, the others are
// made, the failed file's new text waits in the workspace, its original
// gets its name back (or, when that rename fails too, stays under its
// backup name), and the first failure is named.
TEST_F(ReplacementFaults, AMoveThatFailsGivesTheOriginalItsNameBack) {
    struct Case {
        const char* why;
        int nth;  // which move into place fails
        int error;
        bool sticky;  // the renames after it fail too
        const char* named;
        bool name_back;
    };
    const Case cases[] = {
        {"first move refused", 1, EACCES, false, "A.TXT", true},
        {"second move, an I/O error", 2, EIO, false, "B.TXT", true},
        {"last move, no room", 3, ENOSPC, false, "C.TXT", true},
        {"last move and the rename back refused", 3, EACCES, true, "C.TXT", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        fs_.fail_rename(0, 0);
        for (const auto& entry : std::filesystem::directory_iterator(data_.path()))
            std::filesystem::remove(entry.path());
        originals_.clear();
        put({'A', 'B', 'C'});
        ReplacementSet set(fs_, *workspace_);
        keep_with_backups_queued(set, {'A', 'B', 'C'});
        watch();
        fs_.fail_rename(c.nth, c.error, c.sticky);
        const Status moved = set.move_new_files_back();
        fs_.set_observer(nullptr);
        ASSERT_FALSE(moved);
        EXPECT_EQ(moved.failure().exit_code, kExitFileError);
        EXPECT_EQ(moved.failure().message.view(), "Problem copying to %s");
        EXPECT_EQ(moved.failure().argument, c.named);
        EXPECT_TRUE(set.move_failed());
        ASSERT_EQ(set.new_files().size(), 1u);
        EXPECT_EQ(set.new_files().front().name, c.named);
        const char letter = c.named[0];
        const std::string backup = std::string(1, letter) + ".BAK";
        const std::vector<LeftFile> left = set.take_left_files();
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].why, LeftFile::Why::MoveFailed);
        EXPECT_EQ(left[0].name, c.named);
        EXPECT_EQ(left[0].new_text_at, workspace_->files_dir() + "/" + c.named);
        if (c.name_back) {
            EXPECT_EQ(left[0].where, c.named);
            EXPECT_EQ(test::read_file(data_.file(c.named)), text_of(letter));
            EXPECT_FALSE(test::file_exists(data_.file(backup)));
        } else {
            EXPECT_EQ(left[0].where, backup);
            EXPECT_FALSE(test::file_exists(data_.file(c.named))) << "no partial file under the name";
            EXPECT_EQ(test::read_file(data_.file(backup)), text_of(letter));
        }
        EXPECT_EQ(test::read_file(left[0].new_text_at), new_text_of(letter));
        for (char other : {'A', 'B', 'C'}) {
            if (other == letter) continue;
            EXPECT_EQ(test::read_file(data_.file(std::string(1, other) + ".TXT")),
                      new_text_of(other));
        }
        EXPECT_TRUE(lost().empty());
        std::filesystem::remove(workspace_->files_dir() + "/" + c.named);
    }
}

// Another program writes to an original while it is cleaned (a terminal
// program's log): before the new text takes the name, and again before
// the backup goes, the original is compared with what was read.  Whatever
// was written is kept.
TEST_F(ReplacementFaults, AnOriginalWrittenToMeanwhileKeepsEverything) {
    struct Case {
        const char* why;
        bool before_move;  // written to before the move, else between move and deletion
        bool appended;     // more bytes; else the same size with a new last-write time
    };
    const Case cases[] = {
        {"appended before the move", true, true},
        {"rewritten in place before the move", true, false},
        {"appended after the move, before the deletion", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        for (const auto& entry : std::filesystem::directory_iterator(data_.path()))
            std::filesystem::remove(entry.path());
        originals_.clear();
        put({'A', 'B'});
        ReplacementSet set(fs_, *workspace_);
        keep_with_backups_queued(set, {'A', 'B'});
        const std::string written = c.appended ? text_of('A') + "more, written meanwhile\n"
                                               : std::string(text_of('A').size(), 'x');
        const auto write_to_original = [&] {
            test::write_file(data_.file("A.BAK"), written);
            if (!c.appended) {  // same size: only the time tells
                const timespec times[2] = {{0, UTIME_OMIT}, {12345, 0}};
                ASSERT_EQ(utimensat(AT_FDCWD, data_.file("A.BAK").c_str(), times, 0), 0);
            }
        };
        if (c.before_move) write_to_original();
        ASSERT_TRUE(set.move_new_files_back());
        std::vector<LeftFile> left = set.take_left_files();
        if (!c.before_move) {
            EXPECT_TRUE(left.empty());
            write_to_original();
        }
        set.delete_queued_backups();
        if (!c.before_move) left = set.take_left_files();
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].why, LeftFile::Why::ChangedMeanwhile);
        if (c.before_move) {
            EXPECT_EQ(left[0].name, "A.TXT");
            EXPECT_EQ(left[0].where, "A.TXT");
            EXPECT_EQ(test::read_file(data_.file("A.TXT")), written) << "its name back";
            EXPECT_FALSE(test::file_exists(data_.file("A.BAK")));
            EXPECT_FALSE(test::file_exists(workspace_->files_dir() + "/A.TXT"))
                << "the new text made from less is dropped";
        } else {
            EXPECT_EQ(left[0].name, "A.BAK");
            EXPECT_EQ(test::read_file(data_.file("A.TXT")), new_text_of('A'));
            EXPECT_EQ(test::read_file(data_.file("A.BAK")), written) << "the backup is kept";
        }
        EXPECT_EQ(test::read_file(data_.file("B.TXT")), new_text_of('B'));
        EXPECT_FALSE(test::file_exists(data_.file("B.BAK"))) << "the other backup goes";
    }
}

// Another program takes the backup of a file that came out unchanged: the
// copy in the workspace is not deleted while the name is still empty.
TEST_F(ReplacementFaults, ARestoreWithoutItsBackupKeepsTheWorkspaceCopy) {
    put({'A'});
    FileInWork work = take("A.TXT");
    test::write_file(work.output_path(), text_of('A'));  // came out as it went in
    std::filesystem::remove(data_.file("A.BAK"));
    const Status restored = work.restore();
    ASSERT_FALSE(restored);
    EXPECT_EQ(restored.failure().message.view(), "Problem copying to %s");
    EXPECT_EQ(test::read_file(work.output_path()), text_of('A'));
}

// Another program makes a file under the name while the new text waits:
// the move never replaces it, fails as a move does, and every backup stays.
TEST_F(ReplacementFaults, ANameTakenMeanwhileIsAFailedMoveThatKeepsEveryBackup) {
    put({'A', 'B'});
    ReplacementSet set(fs_, *workspace_);
    keep_with_backups_queued(set, {'A', 'B'});
    test::write_file(data_.file("A.TXT"), "written meanwhile\n");
    const Status moved = set.move_new_files_back();
    ASSERT_FALSE(moved);
    EXPECT_EQ(moved.failure().exit_code, kExitFileError);
    EXPECT_EQ(moved.failure().message.view(), "Problem copying to %s");
    EXPECT_EQ(moved.failure().argument, "A.TXT");
    EXPECT_TRUE(set.move_failed());
    EXPECT_EQ(test::read_file(data_.file("A.TXT")), "written meanwhile\n");
    EXPECT_EQ(test::read_file(data_.file("A.BAK")), text_of('A'));
    EXPECT_EQ(test::read_file(workspace_->files_dir() + "/A.TXT"), new_text_of('A'));
    EXPECT_EQ(test::read_file(data_.file("B.TXT")), new_text_of('B'));
    EXPECT_EQ(test::read_file(data_.file("B.BAK")), text_of('B')) << "no backup goes after a failure";
}

// A backup name never falls on a name whose new text waits to be put back.
TEST_F(ReplacementFaults, ABackupNameIsNeverANameOfTheSetInWork) {
    test::write_file(data_.file("NAME.BAK"), text_of('B'));
    test::write_file(data_.file("NAME.TXT"), text_of('T'));
    ReplacementSet set(fs_, *workspace_);
    for (const char* name : {"NAME.BAK", "NAME.TXT"}) {
        Result<std::optional<FileInWork>> taken = set_aside_original(fs_, *workspace_, name);
        ASSERT_TRUE(taken && *taken);
        test::write_file((*taken)->output_path(), new_text_of(name[5]));
        set.keep_new_file(**taken);
    }
    ASSERT_TRUE(set.move_new_files_back());
    EXPECT_EQ(test::read_file(data_.file("NAME.BAK")), new_text_of('B'));
    EXPECT_EQ(test::read_file(data_.file("NAME.TXT")), new_text_of('T'));
    EXPECT_EQ(test::read_file(data_.file("NAME0.BAK")), text_of('B'));
    EXPECT_EQ(test::read_file(data_.file("NAME1.BAK")), text_of('T'));
}

// Across file systems a move copies; a disk that fills up during the copy,
// or a write that fails, leaves no partial file and the source as it was.
TEST_F(ReplacementFaults, ACopyThatFailsLeavesNoPartialFile) {
    struct Case {
        const char* why;
        int64_t room;     // bytes the disk takes, or -1
        int write_error;  // the first write fails with it, or 0
        int expected;
    };
    const Case cases[] = {
        {"full disk at once", 0, 0, kCopyDiskFull},
        {"full disk part way", 20000, 0, kCopyDiskFull},
        {"full disk reported as an error", -1, ENOSPC, kCopyDiskFull},
        {"write error", -1, EIO, EIO},
    };
    std::string big;
    for (int i = 0; i < 100000; ++i)
        big += static_cast<char>('a' + i % 26);
    test::write_file(data_.file("SRC"), big);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        fs_.fill_disk_after(c.room);
        fs_.fail_write(c.write_error ? 1 : 0, c.write_error);
        EXPECT_EQ(copy_file(fs_, data_.file("SRC"), data_.file("DST")), c.expected);
        EXPECT_FALSE(test::file_exists(data_.file("DST")));

        fs_.fill_disk_after(c.room);
        fs_.fail_write(c.write_error ? 1 : 0, c.write_error);
        fs_.fail_rename(1, EXDEV);
        EXPECT_EQ(try_move_file(fs_, data_.file("SRC"), data_.file("DST")), c.expected);
        EXPECT_EQ(test::read_file(data_.file("SRC")), big);
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(data_.path()))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"SRC"}) << "no partial copy is left";
    }
    // With room, the move across file systems goes through the copy.
    fs_.fill_disk_after(-1);
    fs_.fail_write(0, 0);
    fs_.fail_rename(1, EXDEV);
    ASSERT_EQ(try_move_file(fs_, data_.file("SRC"), data_.file("DST")), 0);
    EXPECT_EQ(test::read_file(data_.file("DST")), big);
    EXPECT_FALSE(test::file_exists(data_.file("SRC")));
    EXPECT_EQ(fs_.renames(), 2) << "the copy takes its name by a rename";
}

// Every single rename of a whole set's replacement failed in turn: the
// texts survive each, and the failure says which step failed.
TEST_F(ReplacementFaults, NoSingleFailedRenameLosesAText) {
    for (int nth = 1; nth <= 4; ++nth) {
        SCOPED_TRACE("rename " + std::to_string(nth) + " fails");
        for (const auto& entry : std::filesystem::directory_iterator(data_.path()))
            std::filesystem::remove(entry.path());
        originals_.clear();
        put({'A', 'B'});
        watch();
        fs_.fail_rename(nth, EIO);
        ReplacementSet set(fs_, *workspace_);
        bool failed = false;
        for (const char* name : {"A.TXT", "B.TXT"}) {
            Result<std::optional<FileInWork>> taken = set_aside_original(fs_, *workspace_, name);
            if (!taken) {
                failed = true;
                break;
            }
            FileInWork work = std::move(**taken);
            test::write_file(work.output_path(), new_text_of(name[0]));
            set.keep_new_file(work);
            set.queue_backup_deletion(work.backup_name(), 0);
        }
        if (!failed) {
            failed = !set.move_new_files_back();
            if (!set.move_failed()) set.delete_queued_backups();
        }
        fs_.set_observer(nullptr);
        EXPECT_TRUE(failed);
        EXPECT_TRUE(lost().empty());
        for (const auto& entry : std::filesystem::directory_iterator(workspace_->files_dir()))
            std::filesystem::remove(entry.path());
    }
}

TEST_F(ReplacementFaults, TheWorkspaceGoesOnlyWhenEmpty) {
    const std::string made = workspace_->temp_dir();
    test::write_file(workspace_->files_dir() + "/LEFT.TXT", "left by a failure");
    EXPECT_FALSE(workspace_->remove());
    EXPECT_TRUE(test::file_exists(workspace_->files_dir() + "/LEFT.TXT"));
    std::filesystem::remove(workspace_->files_dir() + "/LEFT.TXT");
    workspace_.reset();
    EXPECT_FALSE(std::filesystem::exists(made)) << "removed when the workspace ends";
}

TEST(WorkspaceSetup, FailsWithTheTextsOfTheRun) {
    test::ScopedTempDir dir;
    test::write_file(dir.file("plain"), "");
    FaultyFileSystem fs;
    struct Case {
        std::string parent;
        const char* message;
        std::string argument;
    };
    const Case cases[] = {
        {dir.file("missing"), "Could not make this temporary directory:\n%s", dir.file("missing")},
        {dir.file("plain"), "This temporary directory is not valid:\n%s", dir.file("plain")},
        // Trailing slashes go; a relative parent counts from the start directory.
        {"missing///", "Could not make this temporary directory:\n%s", dir.file("missing")},
    };
    for (const Case& c : cases) {
        Result<Workspace> made = setup_temp_dir(fs, dir.path(), c.parent);
        ASSERT_FALSE(made) << c.parent;
        EXPECT_EQ(made.failure().exit_code, kExitNoMemory) << c.parent;
        EXPECT_EQ(made.failure().message.view(), c.message) << c.parent;
        EXPECT_EQ(made.failure().argument, c.argument) << c.parent;
    }
    Result<Workspace> made = setup_temp_dir(fs, "/", dir.path() + "/");
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->temp_dir().starts_with(dir.file("ZOBRIK.TMP.")));
    EXPECT_EQ(made->files_dir(), made->temp_dir() + "/FILES");
    EXPECT_EQ(std::filesystem::status(made->temp_dir()).permissions(),
              std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace zobrik
