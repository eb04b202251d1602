// Faults while a run works: a full disk, a read-only directory, a file that
// goes away, stop signals, a kill at any moment, and two runs at once.
// After each, every original's text must still be there byte for byte,
// under its own name or under its backup name.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "e2e/e2e_helpers.h"

namespace zobrik::test {
namespace {

// The superuser can mount the small disks but is not held back by permission bits, so the
// read-only test must use a different obstacle for each kind of user.
bool running_as_root() {
    return geteuid() == 0;
}

// A text of about `bytes` bytes whose paragraphs all re-flow.
std::string big_changing_text(std::size_t bytes, int seed = 0) {
    std::string text;
    // Whole paragraphs are added until the size is reached, so the text may run over by part of
    // one paragraph. The extra newline leaves an empty line between paragraphs, and the growing
    // seed makes their words differ.
    for (int i = 0; text.size() < bytes; ++i)
        text += changing_text(seed + i) + "\n";
    return text;
}

// The new file of `name` being written in the run's private directory.
bool output_started(const std::string& temp, const std::string& name) {
    // The tests poll this while the run is creating its directories, so a path that is not there
    // yet counts as "not started" instead of throwing.
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(temp, ignored)) {
        const fs::path candidate = entry.path() / "FILES" / name;
        // The path is TEMP, the run's own directory, FILES, then the name. A size above zero shows
        // that text has been written, not just that the file was created.
        if (fs::exists(candidate, ignored) && fs::file_size(candidate, ignored) > 0) return true;
    }
    return false;
}

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

std::vector<std::string> partial_copies(const std::string& directory) {
    std::vector<std::string> found;
    // Temporary names of copies under way are told by this prefix; one that remains after a failed
    // move is an unfinished file in the user's directory.
    for (const auto& name : names_in(directory))
        if (name.rfind(".ZOBRIK-COPY-", 0) == 0) found.push_back(name);
    return found;
}

TEST(Faults, FullDiskWhileWritingLeavesTheFileInWorkAsItWas) {
    if (!running_as_root()) GTEST_SKIP() << "mounting a small file system needs the superuser";
    Scratch scratch;
    SmallDisk disk(scratch.root() + "/small", "256k");
    if (!disk.mounted()) GTEST_SKIP() << "tmpfs cannot be mounted here";
    scratch.put("A.TXT", changing_text());
    // More than a mebibyte cannot fit on the 256k disk, while A.TXT with its few hundred bytes
    // can, so a single run shows both a finished file and a failed one.
    scratch.put("BIG.TXT", big_changing_text(1 << 20));
    const auto originals = tree_contents(scratch.data());
    ProcessOptions options = scratch.options();
    // Only the temporary directory moves to the small disk; the data stays on the normal one, so
    // the failure comes while writing the new text and not while moving it into place.
    options.environment = {"TEMP=" + scratch.root() + "/small"};

    const ProcessResult result = run_process(zobrik_binary(), {"*.TXT"}, options);
    EXPECT_EQ(result.exit_code, 3) << result.out;
    EXPECT_NE(result.err.find("Error writing output file:\n"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("No space left on device"), std::string::npos);
    EXPECT_TRUE(lost_originals(scratch.data(), originals).empty());
    EXPECT_EQ(read_file(scratch.at("BIG.TXT")), originals.at("BIG.TXT")) << "left as it was";
    EXPECT_FALSE(file_exists(scratch.at("BIG.BAK")));
    EXPECT_NE(read_file(scratch.at("A.TXT")), originals.at("A.TXT"))
        << "the finished file was put in place";
    EXPECT_TRUE(names_in(scratch.root() + "/small").empty())
        << "nothing left in the temporary directory";
}

// The data directory on a small disk that holds the originals but not
// their new copies: every move fails.
class FullDiskWhileMoving : public ::testing::Test {
  protected:
    // A skip in SetUp also keeps the test body from running, so the tests may use disk_ and
    // originals_ without checking them.
    void SetUp() override {
        if (!running_as_root()) GTEST_SKIP() << "mounting a small file system needs the superuser";
        disk_ = std::make_unique<SmallDisk>(scratch_.root() + "/small", "512k");
        if (!disk_->mounted()) GTEST_SKIP() << "tmpfs cannot be mounted here";
        // Three files of about 150,000 bytes take 450,000 of the disk's 524,288, leaving some
        // 74,000, too little for one new copy. The letters give seeds 65, 66 and 67, so the three
        // texts differ.
        for (const char* name : {"A.TXT", "B.TXT", "C.TXT"})
            write_file(data(name), big_changing_text(150000, name[0]));
        originals_ = tree_contents(data_dir());
    }
    std::string data_dir() const { return scratch_.root() + "/small"; }
    std::string data(const std::string& name) const { return data_dir() + "/" + name; }
    ProcessOptions options(const std::string& input = "") const {
        ProcessOptions o = scratch_.options(input);
        // TEMP remains in the scratch tree, on another file system than the data. A rename cannot
        // cross that border, so the new text has to be copied, and the copy runs out of room.
        o.working_dir = data_dir();
        return o;
    }
    void expect_nothing_lost() const {
        EXPECT_TRUE(lost_originals(data_dir(), originals_).empty());
        EXPECT_TRUE(partial_copies(data_dir()).empty()) << "a failed copy leaves no partial file";
    }

    // Members are destroyed in reverse order, so the disk is unmounted before the scratch tree
    // that contains its mount point goes. Keep scratch_ declared before disk_.
    Scratch scratch_;
    std::unique_ptr<SmallDisk> disk_;
    std::map<std::string, std::string> originals_;
};

TEST_F(FullDiskWhileMoving, ReportsTheProblemAndGivesEachOriginalItsNameBack) {
    // With -B- no backup is to remain, so an original given up before its copy succeeded would
    // exist nowhere. The checks below want it back under its own name, with no BAK file beside it.
    const ProcessResult result = run_process(zobrik_binary(), {"-B-", "*.TXT"}, options());
    EXPECT_EQ(result.exit_code, 3) << result.out;
    EXPECT_NE(result.err.find(" Problem copying to A.TXT"), std::string::npos) << result.err;
    expect_nothing_lost();
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT"}) {
        EXPECT_EQ(read_file(data(name)), originals_.at(name)) << name << ": left as it was";
        EXPECT_NE(result.err.find(std::string("zobrik: ") + name +
                                  ": left as it was; its cleaned text is in " + scratch_.temp()),
                  std::string::npos)
            << result.err;
    }
    for (const char* name : {"A.BAK", "B.BAK", "C.BAK"})
        EXPECT_FALSE(file_exists(data(name))) << name << ": the original took its name back";
    // The cleaned texts could not be put in place, so they stay in TEMP and the user must be told
    // where they are.
    EXPECT_NE(result.out.find("The temporary directory still holds files:\n" + scratch_.temp()),
              std::string::npos)
        << result.out;
}

TEST_F(FullDiskWhileMoving, AFailedMoveInTheExitCleanUpEndsItWithCodeThree) {
    // Yes for A, then the input ends at B's question: "Exit program", and
    // the clean-up's move of A fails.
    const ProcessResult result = run_process(zobrik_binary(), {"-P", "*.TXT"}, options("y"));
    EXPECT_EQ(result.exit_code, 3) << result.out;
    // Counting catches what a plain search would miss: a clean-up that is entered a second time
    // would report A.TXT or print the banner twice.
    EXPECT_EQ(count_of(result.err, "Problem copying to A.TXT"), 1u) << result.err;
    EXPECT_EQ(count_of(result.out, "ZOBRIK 1.1"), 1u) << "the clean-up did not run on, nor again";
    EXPECT_NE(result.out.find("The temporary directory still holds files:\n" + scratch_.temp()),
              std::string::npos)
        << "where the cleaned text was left: " << result.out;
    expect_nothing_lost();
    EXPECT_EQ(read_file(data("B.TXT")), originals_.at("B.TXT"));
}

// Without the superuser the directory is only made unwritable: the
// rename is refused (no device error) and the run ends with code 2.  On a
// read-only file system it is a device error: the " Hardware Problem "
// question, whose stopping answer at the end of the input is Exit program
// (code 3).
TEST(Faults, AReadOnlyDataDirectoryEndsTheRunAndChangesNothing) {
    Scratch scratch;
    // Besides owning the mount, this pointer tells the two cases apart below: set means a
    // read-only file system, null means a directory without write permission.
    std::unique_ptr<SmallDisk> disk;
    std::string directory = scratch.data();
    if (running_as_root()) {
        directory = scratch.root() + "/small";
        disk = std::make_unique<SmallDisk>(directory, "1m");
        if (!disk->mounted()) GTEST_SKIP() << "tmpfs cannot be mounted here";
    }
    write_file(directory + "/A.TXT", changing_text());
    write_file(directory + "/B.TXT", changing_text(1));
    const auto originals = tree_contents(directory);
    // The files must be written before this point, as neither kind of directory accepts new ones
    // afterwards.
    if (disk) {
        ASSERT_TRUE(disk->make_read_only());
    } else {
        // Renaming a file needs write permission on its directory, not on the file, so mode 0555
        // is enough to refuse the backup name.
        ASSERT_EQ(chmod(directory.c_str(), 0555), 0);
    }
    ProcessOptions options = scratch.options();
    options.working_dir = directory;
    const ProcessResult result = run_process(zobrik_binary(), {"*.TXT"}, options);
    if (disk) {
        EXPECT_EQ(result.exit_code, 3) << result.out;
        EXPECT_NE(result.err.find(" Hardware Problem \nDrive " + directory +
                                  " is write-protected!\n\nSelect: Retry, Exit program? \n"),
                  std::string::npos)
            << result.err;
        EXPECT_NE(result.out.find("*** No files were changed! ***"), std::string::npos)
            << result.out;
    } else {
        EXPECT_EQ(result.exit_code, 2) << result.out;
        EXPECT_NE(result.out.find("Could not rename this file to its backup name:\n"),
                  std::string::npos)
            << result.out;
    }
    // The maps hold names and bytes, so this catches a changed text as well as a stray backup or a
    // missing file.
    EXPECT_EQ(tree_contents(directory), originals);
    EXPECT_TRUE(names_in(scratch.temp()).empty());
}

TEST(Faults, AFileThatGoesAwayAfterTheSearchIsPassedOver) {
    Scratch scratch;
    scratch.put("A.TXT", changing_text(1));
    scratch.put("B.TXT", changing_text(2));
    Child child(zobrik_binary(), {"-P", "*.TXT"}, scratch.options());
    // The question shows that the search has already listed A.TXT. The run now waits for an
    // answer, so the removal surely falls between finding the file and opening it.
    ASSERT_TRUE(child.wait_for_output("File A.TXT of set")) << child.output();
    fs::remove(scratch.at("A.TXT"));
    child.send("y");
    ASSERT_TRUE(child.wait_for_output("File B.TXT of set")) << child.output();
    child.send("y");
    EXPECT_EQ(child.wait_exit(), 0) << child.output();
    EXPECT_EQ(names_in(scratch.data()), (std::vector<std::string>{"B.BAK", "B.TXT"}));
    EXPECT_EQ(read_file(scratch.at("B.BAK")), changing_text(2));
    EXPECT_NE(child.output().find("One file was changed."), std::string::npos) << child.output();
}

TEST(Faults, AStopSignalBetweenFilesPutsTheFinishedFilesInPlace) {
    for (int number : {SIGTERM, SIGHUP}) {
        Scratch scratch;
        for (const char* name : {"A.TXT", "B.TXT", "C.TXT"})
            scratch.put(name, changing_text(name[0]));
        const auto originals = tree_contents(scratch.data());
        // The "y" answers for A.TXT, and the input stays open, so the run blocks at B's question.
        // With a closed input it would meet the end of input there before the signal came.
        Child child(zobrik_binary(), {"-P", "*.TXT"}, scratch.options("y"));
        ASSERT_TRUE(child.wait_for_output("File B.TXT of set")) << child.output();
        child.signal_child(number);
        // A signal between files ends with code 5; the next test, where it arrives inside a file,
        // expects 10.
        EXPECT_EQ(child.wait_exit(), 5) << number << child.output();
        EXPECT_TRUE(lost_originals(scratch.data(), originals).empty());
        EXPECT_NE(read_file(scratch.at("A.TXT")), originals.at("A.TXT"));
        EXPECT_EQ(names_in(scratch.data()),
                  (std::vector<std::string>{"A.BAK", "A.TXT", "B.TXT", "C.TXT"}));
        EXPECT_TRUE(names_in(scratch.temp()).empty());
    }
}

TEST(Faults, AStopSignalInsideAFileLeavesThatFileAsItWas) {
    for (int number : {SIGTERM, SIGHUP}) {
        Scratch scratch;
        scratch.put("A.TXT", changing_text());
        // At 20 MiB the writing lasts long enough for the polling, one look about every 200
        // microseconds, to find the file half done.
        scratch.put("BIG.TXT", big_changing_text(20 << 20));
        scratch.put("C.TXT", changing_text());
        const auto originals = tree_contents(scratch.data());
        const FileFacts big = facts_of(scratch.at("BIG.TXT"));
        // The run cleans each file itself, so that the new text being
        // written under the file's name tells which file is in work.
        ProcessOptions options = scratch.options();
        options.environment.push_back("ZOBRIK_JOBS=1");
        Child child(zobrik_binary(), {"*.TXT"}, options, false);
        ASSERT_TRUE(wait_until([&] { return output_started(scratch.temp(), "BIG.TXT"); }));
        // Held still, so that the signal surely arrives inside the file.
        child.signal_child(SIGSTOP);
        // A stopped process keeps the signal pending and acts on it when it continues, so SIGCONT
        // has to come last.
        child.signal_child(number);
        child.signal_child(SIGCONT);
        EXPECT_EQ(child.wait_exit(), 10) << child.output();
        EXPECT_TRUE(lost_originals(scratch.data(), originals).empty());
        EXPECT_EQ(read_file(scratch.at("BIG.TXT")), originals.at("BIG.TXT"));
        // Equal bytes could also come from a copy written back; the same inode shows that it is
        // still the original file.
        EXPECT_EQ(facts_of(scratch.at("BIG.TXT")).inode, big.inode);
        EXPECT_FALSE(file_exists(scratch.at("BIG.BAK")));
        EXPECT_TRUE(file_exists(scratch.at("A.BAK"))) << "the finished file was put in place";
        EXPECT_EQ(read_file(scratch.at("C.TXT")), originals.at("C.TXT"))
            << "no further file is taken";
        EXPECT_TRUE(names_in(scratch.temp()).empty());
    }
}

TEST(Faults, AnInterruptInsideAFileAsksAndTheEndOfInputStops) {
    Scratch scratch;
    scratch.put("BIG.TXT", big_changing_text(20 << 20));
    const auto originals = tree_contents(scratch.data());
    // The input is closed at once, so the question raised by the interrupt gets no answer and
    // meets the end of input.
    Child child(zobrik_binary(), {"*.TXT"}, scratch.options(), false);
    ASSERT_TRUE(wait_until([&] { return output_started(scratch.temp(), "BIG.TXT"); }));
    child.signal_child(SIGSTOP);
    child.signal_child(SIGINT);
    child.signal_child(SIGCONT);
    EXPECT_EQ(child.wait_exit(), 10) << child.output();
    // The question on the bare screen: its tabs are written as blanks.
    EXPECT_NE(
        child.output().find(std::string(16, ' ') +
                            " User Interrupt \nStop the program?  Skip this file or finish it and "
                            "then stop?\n\nSelect: Resume, Stop, sKip file, Finish & stop? \n"),
        std::string::npos)
        << child.output();
    EXPECT_EQ(tree_contents(scratch.data()), originals);
}

// A tree of many small files, some of which stay unchanged.
std::map<std::string, std::string> many_files(const std::string& directory, int count) {
    for (int i = 0; i < count; ++i) {
        // Each number is used once, so no two files share a stem and their BAK names cannot
        // collide: F1000.LOG and F1001.TXT give F1000.BAK and F1001.BAK. Every third file is a
        // LOG.
        const std::string name =
            directory + "/F" + std::to_string(1000 + i) + (i % 3 ? ".TXT" : ".LOG");
        // The text depends only on i, so trees made with the same count are identical and can be
        // compared with a reference tree. Of 150 files, 30 hold the text that stays unchanged.
        write_file(name, i % 5 == 4 ? unchanging_text() : big_changing_text(4000, i));
    }
    return tree_contents(directory);
}

TEST(Faults, AKillAtAnyMomentLosesNoOriginal) {
    Scratch reference;
    const auto originals = many_files(reference.data(), 150);
    const auto started = std::chrono::steady_clock::now();
    // An undisturbed run supplies two yardsticks: its duration, which bounds the moment of the
    // kill, and the cleaned text of each file.
    ASSERT_EQ(reference.run({"*.*"}).exit_code, 0);
    const auto full_run = std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::steady_clock::now() - started)
                              .count();
    const auto cleaned = tree_contents(reference.data());

    std::mt19937 random(12345);
    std::uniform_int_distribution<long> moment(0, full_run);
    // The remainders of the round combine two choices: odd rounds use the other file system where
    // there is one, and rounds 2 and 3 of each four run without backups. Sixteen rounds give each
    // combination four different moments.
    for (int round = 0; round < 16; ++round) {
        Scratch scratch;
        many_files(scratch.data(), 150);
        // Half the rounds keep the new files on another file system (a
        // directory of this test's own in /dev/shm), so that they reach their
        // place by copying.
        ProcessOptions options = scratch.options();
        std::string other_disk;
        if (round % 2 && fs::is_directory("/dev/shm")) {
            char name[] = "/dev/shm/zobrik-test-XXXXXX";
            if (mkdtemp(name)) other_disk = name;
            options.environment = {"TEMP=" + other_disk};
        }
        const bool no_backups = round % 4 >= 2;
        Child child(zobrik_binary(), {no_backups ? "-B-" : "-B", "*.*"}, options, false);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        // The run may already have ended by now. It has not been waited for yet, so its process id
        // is still its own and the signal does no harm.
        child.signal_child(SIGKILL);
        child.wait_exit();

        for (const auto& [name, bytes] : originals) {
            const std::string path = scratch.at(name);
            // The extension is replaced, not added to: F1000.LOG is looked for as F1000.BAK.
            const std::string backup = scratch.at(name.substr(0, name.rfind('.')) + ".BAK");
            const bool own = file_exists(path);
            // Under its own name a file holds its original or its whole cleaned text.
            if (own) {
                const std::string now = read_file(path);
                EXPECT_TRUE(now == bytes || now == cleaned.at(name))
                    << "round " << round << ": " << name;
            }
            const bool original_kept = (own && read_file(path) == bytes) ||
                                       (file_exists(backup) && read_file(backup) == bytes);
            // Without backups the original may be gone, but only once its whole cleaned text
            // stands under its name. With backups the original itself must be found, whatever the
            // moment of the kill.
            if (no_backups)
                EXPECT_TRUE(original_kept || (own && read_file(path) == cleaned.at(name)))
                    << "round " << round << ": " << name;
            else
                EXPECT_TRUE(original_kept) << "round " << round << ": " << name;
        }
        // In even rounds TEMP and the data lie in one scratch tree, where a rename is enough and
        // no partial copy should appear. In odd rounds a kill in the middle of a copy may leave
        // one.
        EXPECT_TRUE(partial_copies(scratch.data()).empty() || round % 2) << round;
        // What a killed run leaves in its private directory stays there.
        if (!other_disk.empty()) {
            std::error_code ignored;
            fs::remove_all(other_disk, ignored);
        }
    }
}

TEST(Faults, TwoRunsAtOnceWithTheSameTempKeepToTheirOwnFiles) {
    Scratch reference, first, second;
    const auto originals = many_files(reference.data(), 300);
    ASSERT_EQ(reference.run({"*.*"}).exit_code, 0);
    const auto cleaned = tree_contents(reference.data());
    many_files(first.data(), 300);
    many_files(second.data(), 300);

    ProcessOptions one = first.options(), two = second.options();
    // The two trees also hold files of the same names, so runs that shared a working directory
    // would overwrite each other's new texts.
    two.environment = one.environment;  // both use the first scratch's TEMP
    Child a(zobrik_binary(), {"*.*"}, one, false);
    Child b(zobrik_binary(), {"*.*"}, two, false);
    EXPECT_EQ(a.wait_exit(), 0) << a.output();
    // Nobody reads the second run's output while the first is waited for. If its pipe fills up it
    // merely blocks, and goes on when this call reads.
    EXPECT_EQ(b.wait_exit(), 0) << b.output();
    // The reference was read after its run, so the comparison covers the backups as well as the
    // cleaned files.
    EXPECT_EQ(tree_contents(first.data()), cleaned);
    EXPECT_EQ(tree_contents(second.data()), cleaned);
    // Both runs worked in this directory, so finding it empty shows that each removed its own
    // part.
    EXPECT_TRUE(names_in(first.temp()).empty());
}

}  // namespace
}  // namespace zobrik::test
