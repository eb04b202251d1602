// Sets of files as a user runs them: what changes, what stays, backups and
// their names, -B-, the record list, -C, the -S walk, -D, the summary, the
// progress line, and the exit codes of the directories.
#include <gtest/gtest.h>

#include "e2e/e2e_helpers.h"
#include "text/text_builders.h"

namespace zobrik::test {
namespace {

// Sets a line in the middle of 80 columns, with an odd spare blank left to the right: "One file
// was changed." has 21 characters, so (80 - 21) / 2 gives 29 blanks. The leading line end matters,
// because a search for the result then fails if the output has even one blank more in front. The
// line must have at most 80 characters, as the subtraction is unsigned and would wrap to a huge
// count.
std::string centred(const std::string& line) {
    std::string text = "\n";
    text.append((80 - line.size()) / 2, ' ');
    return text + line + "\n";
}

// Compares the file itself and not just its text: a program that wrote the same bytes into a new
// file and renamed it into place would pass the content checks but show another inode. The list of
// names proves that no backup was left either.
TEST(Sets, AnUnchangedFileKeepsItsBytesNameTimeAndMode) {
    Scratch scratch;
    scratch.put("QUIET.TXT", unchanging_text());
    scratch.put("dos.txt", "Short line one.\r\nShort line two.  \r\n");
    ASSERT_EQ(chmod(scratch.at("QUIET.TXT").c_str(), 0640), 0);
    set_mtime(scratch.at("dos.txt"), local_time(1995, 3, 4));
    // The facts are taken after the mode and the time have been set, so they describe the files as
    // the run finds them.
    const FileFacts quiet = facts_of(scratch.at("QUIET.TXT"));
    const FileFacts dos = facts_of(scratch.at("dos.txt"));

    const ProcessResult result = scratch.run({"*"});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(names_in(scratch.data()), (std::vector<std::string>{"QUIET.TXT", "dos.txt"}));
    EXPECT_EQ(read_file(scratch.at("QUIET.TXT")), unchanging_text());
    EXPECT_EQ(read_file(scratch.at("dos.txt")), "Short line one.\r\nShort line two.  \r\n");
    for (const auto& [name, before] : {std::pair{"QUIET.TXT", quiet}, std::pair{"dos.txt", dos}}) {
        const FileFacts after = facts_of(scratch.at(name));
        EXPECT_EQ(after.inode, before.inode) << name;
        EXPECT_EQ(after.mode, before.mode) << name;
        EXPECT_EQ(after.mtime.tv_sec, before.mtime.tv_sec) << name;
        // The nanoseconds are compared too, since putting a time back in whole seconds would pass
        // the check above and still alter the file.
        EXPECT_EQ(after.mtime.tv_nsec, before.mtime.tv_nsec) << name;
    }
    EXPECT_NE(result.out.find(centred("*** No files were changed! ***")), std::string::npos);
}

// The original is renamed to the backup name and the cleaned text goes into a new file under the
// old name. That is why the backup must show the old inode and mode, while the new file needs its
// mode and line ends carried over.
TEST(Sets, AChangedFileKeepsItsLineEndsModeAndBackup) {
    Scratch scratch;
    const std::string dos_text = with_crlf(changing_text());
    scratch.put("LOG.CAP", dos_text);
    ASSERT_EQ(chmod(scratch.at("LOG.CAP").c_str(), 0440), 0);  // read-only, group may read
    const FileFacts before = facts_of(scratch.at("LOG.CAP"));

    const ProcessResult result = scratch.run({"LOG.CAP"});
    EXPECT_EQ(result.exit_code, 0) << result.out;
    EXPECT_EQ(read_file(scratch.at("LOG.BAK")), dos_text);
    const FileFacts backup = facts_of(scratch.at("LOG.BAK"));
    EXPECT_EQ(backup.inode, before.inode) << "the backup is the original, renamed";
    // The mask drops the file type bits, which stat keeps in the same number as the permissions.
    EXPECT_EQ(backup.mode & 07777, 0440u);
    const std::string cleaned = read_file(scratch.at("LOG.CAP"));
    EXPECT_NE(cleaned, dos_text);
    // The first LF must stand right behind the first CR: with the first CR LF at 15, the first LF
    // has to be at 16. A bare LF earlier in the text would be found at a smaller position and
    // fail, and so would a text without line ends, as npos + 1 wraps to 0.
    EXPECT_EQ(cleaned.find("\n"), cleaned.find("\r\n") + 1) << "CR LF kept";
    // 0440 with the owner's write bit 0200 gives 0640; the group must not gain write and others
    // must not gain anything.
    EXPECT_EQ(facts_of(scratch.at("LOG.CAP")).mode & 07777, 0640u) << "owner write added, no more";
    // A name is padded to a slot of 16 columns, here 7 letters and 9 blanks.
    EXPECT_NE(result.out.find("\nLOG.CAP         \n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find(centred("One file was changed.")), std::string::npos);
}

// One run on a single file: the names in existing are taken before the run, and expected is the
// name the backup must then get.
struct BackupCase {
    const char* name;
    std::string file;
    std::vector<std::string> existing;
    std::string expected;
};
// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// the struct. Without it a failure would print the case as raw bytes.
void PrintTo(const BackupCase& c, std::ostream* os) {
    *os << c.name;
}

class BackupNames : public ::testing::TestWithParam<BackupCase> {};

// Cleans one file that is known to change while some backup names are taken. The original text
// under the expected name proves which name was chosen, and the marker text in the taken files
// proves that none of them was overwritten.
TEST_P(BackupNames, TakeTheFirstFreeName) {
    const BackupCase& c = GetParam();
    Scratch scratch;
    scratch.put(c.file, changing_text());
    for (const auto& taken : c.existing)
        scratch.put(taken, "an older backup\n");
    const ProcessResult result = scratch.run({c.file});
    EXPECT_EQ(result.exit_code, 0) << result.out;
    EXPECT_EQ(read_file(scratch.at(c.expected)), changing_text());
    for (const auto& taken : c.existing)
        EXPECT_EQ(read_file(scratch.at(taken)), "an older backup\n");
    EXPECT_NE(read_file(scratch.at(c.file)), changing_text());
}

// Both ends count and the numbers have no leading zeros: ("REPORT", 0, 9) gives the ten names
// REPORT0.BAK to REPORT9.BAK. If from is above to, the list is empty.
std::vector<std::string> numbered(const std::string& stem, int from, int to) {
    std::vector<std::string> names;
    for (int i = from; i <= to; ++i)
        names.push_back(stem + std::to_string(i) + ".BAK");
    return names;
}

// The list comes in by value, so the insertion works on a copy and the caller's list stays as it
// was.
std::vector<std::string> plus(std::vector<std::string> names, const std::string& more) {
    names.insert(names.begin(), more);
    return names;
}

// With the plain .BAK name taken, a number is added to the stem, from 0 on. A stem of up to eight
// characters stays within eight, so letters give way: REPORT and 99 fit, but 100 leaves REPOR100.
// A full stem that ends in a digit counts on from it, CAPTURE1 to CAPTURE2 and after 9 to
// CAPTUR10, while CAPTURES gives up its last letter and starts at 1. A stem that is already
// longer, such as longcapture, just gets the digit. The case names become test names, so they must
// be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Sets, BackupNames,
    ::testing::Values(BackupCase{"Report", "REPORT.TXT", {}, "REPORT.BAK"},
                      BackupCase{"ReportTaken", "REPORT.TXT", {"REPORT.BAK"}, "REPORT0.BAK"},
                      BackupCase{"ReportTen", "REPORT.TXT",
                                 plus(numbered("REPORT", 0, 9), "REPORT.BAK"), "REPORT10.BAK"},
                      BackupCase{"ReportHundred", "REPORT.TXT",
                                 plus(numbered("REPORT", 0, 99), "REPORT.BAK"), "REPOR100.BAK"},
                      BackupCase{"Capture1", "CAPTURE1.TXT", {"CAPTURE1.BAK"}, "CAPTURE2.BAK"},
                      BackupCase{"Capture1Ten", "CAPTURE1.TXT",
                                 plus(numbered("CAPTURE", 2, 9), "CAPTURE1.BAK"), "CAPTUR10.BAK"},
                      BackupCase{"Captures", "CAPTURES.TXT", {"CAPTURES.BAK"}, "CAPTURE1.BAK"},
                      BackupCase{"Readme", "README", {}, "README.BAK"},
                      BackupCase{"ReadmeTaken", "README", {"README.BAK"}, "README0.BAK"},
                      BackupCase{"LastDotCounts", "notes.2024.txt", {}, "notes.2024.BAK"},
                      BackupCase{"LeadingDotIsNoExtension", ".profile", {}, ".profile.BAK"},
                      BackupCase{"LongNameKeepsItsLength",
                                 "longcapture.txt",
                                 {"longcapture.BAK"},
                                 "longcapture0.BAK"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Each round puts a different text under the same name, so the three backups can be told apart.
// The oldest text stays in REPORT.BAK and later ones take the next number; a program that rotated
// its backups would fail here.
TEST(Sets, EachRunThatChangesAFileLeavesOneMoreBackup) {
    Scratch scratch;
    for (int run = 0; run < 3; ++run) {
        scratch.put("REPORT.TXT", changing_text(run));
        EXPECT_EQ(scratch.run({"REPORT.TXT"}).exit_code, 0);
    }
    EXPECT_EQ(read_file(scratch.at("REPORT.BAK")), changing_text(0));
    EXPECT_EQ(read_file(scratch.at("REPORT0.BAK")), changing_text(1));
    EXPECT_EQ(read_file(scratch.at("REPORT1.BAK")), changing_text(2));
}

// The changed texts of A and B show that the files really were cleaned, so the missing backups
// were deleted and not simply never needed.
TEST(Sets, NoBackupDeletesTheBackupsOfChangedFilesOnly) {
    Scratch scratch;
    scratch.put("A.TXT", changing_text(1));
    scratch.put("B.TXT", changing_text(2));
    scratch.put("C.TXT", unchanging_text());
    const ProcessResult result = scratch.run({"-B-", "*.TXT"});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(names_in(scratch.data()), (std::vector<std::string>{"A.TXT", "B.TXT", "C.TXT"}));
    EXPECT_NE(read_file(scratch.at("A.TXT")), changing_text(1));
    EXPECT_EQ(read_file(scratch.at("C.TXT")), unchanging_text());
}

// A backup is the renamed original and so inherits the read-only mode, which is what brings up the
// question even though -B- already asks for deletion. A refused deletion leaves the backup in
// place and is no error: the exit code stays 0.
TEST(Sets, NoBackupAsksBeforeDeletingTheBackupOfAReadOnlyFile) {
    Scratch scratch;
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT"}) {
        scratch.put(name, changing_text());
        ASSERT_EQ(chmod(scratch.at(name).c_str(), 0444), 0);
    }
    // Yes for A, No for B, then "Approve set" for C and the rest.
    const ProcessResult result = scratch.run({"-B-", "*.TXT"}, "yna");
    EXPECT_EQ(result.exit_code, 0) << result.out;
    // The question goes to the error stream and names the backup, A.BAK, not the file that was
    // cleaned; the set is shown by its pattern.
    EXPECT_NE(result.err.find(" Delete Read-only File Alternatives \nFile A.BAK for set {*.TXT}\n"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(names_in(scratch.data()),
              (std::vector<std::string>{"A.TXT", "B.BAK", "B.TXT", "C.TXT"}));
    EXPECT_EQ(read_file(scratch.at("B.BAK")), changing_text());
}

// Each letter of the input answers one question, and two letters are enough for five files.
// Approval holds for the set of one directory, so the walk asks again in sub, where skipping
// leaves both files without change or backup.
TEST(Sets, PromptAnswersApproveAndSkipTheSet) {
    Scratch scratch;
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT"})
        scratch.put(name, changing_text());
    scratch.put("sub/D.TXT", changing_text());
    scratch.put("sub/E.TXT", changing_text());
    // A: Approve set (B and C follow without a question); sub: Skip set at D.
    const ProcessResult result = scratch.run({"-P", "-S", "*.TXT"}, "as");
    EXPECT_EQ(result.exit_code, 0) << result.out;
    for (const char* name : {"A.BAK", "B.BAK", "C.BAK"})
        EXPECT_TRUE(file_exists(scratch.at(name))) << name;
    EXPECT_EQ(names_in(scratch.at("sub")), (std::vector<std::string>{"D.TXT", "E.TXT"}));
    EXPECT_NE(result.out.find(centred("3 files were changed.")), std::string::npos) << result.out;
}

// The first letter lets A be cleaned and the second ends the run at B. Work already done is still
// finished: the backup of A is deleted as -B- demands, the summary counts A, and the temporary
// directory is emptied.
TEST(Sets, ExitProgramAtTheQuestionEndsWithCodeFiveAfterPuttingTheSetInOrder) {
    Scratch scratch;
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT"})
        scratch.put(name, changing_text());
    const ProcessResult result = scratch.run({"-P", "-B-", "*.TXT"}, "ye");
    EXPECT_EQ(result.exit_code, 5) << result.out;
    EXPECT_EQ(names_in(scratch.data()), (std::vector<std::string>{"A.TXT", "B.TXT", "C.TXT"}));
    EXPECT_NE(read_file(scratch.at("A.TXT")), changing_text());
    EXPECT_EQ(read_file(scratch.at("B.TXT")), changing_text());
    EXPECT_NE(result.out.find(centred("One file was changed.")), std::string::npos) << result.out;
    EXPECT_TRUE(names_in(scratch.temp()).empty());
}

// The run starts in a directory that holds none of the data, so a list written to the directory
// being worked on would turn up in logs and be noticed. Seven changed files are enough to fill one
// row of names and begin a second.
TEST(Sets, TheRecordListLandsInTheStartDirectoryWithItsLayout) {
    Scratch scratch;
    const char* names[] = {"A1.TXT", "A2.TXT", "A3.TXT", "A4.TXT", "A5.TXT", "A6.TXT", "A7.TXT"};
    for (const char* name : names)
        scratch.put("logs/" + std::string(name), changing_text());
    scratch.put("logs/QUIET.TXT", unchanging_text());
    scratch.put("other/X.TXT", changing_text());
    // The directory must exist before the run, as it becomes the working directory of the program.
    fs::create_directories(scratch.at("start"));
    ProcessOptions options = scratch.options();
    options.working_dir = scratch.at("start");
    const ProcessResult result =
        run_process(zobrik_binary(), {"-R", "../logs/*.TXT", "../other/*"}, options);
    EXPECT_EQ(result.exit_code, 0) << result.out;

    // The title has 35 characters, hence 22 blanks to centre it in 80 columns. Names take 16
    // columns each, five to a row, and the fifth has one blank fewer, so a full row ends at 79.
    // The relative arguments appear as full paths, and QUIET.TXT is missing because it did not
    // change: 7 files and 1 file make the 8 of the last line.
    const std::string expected =
        std::string(22, ' ') + "Files Changed or Examined by ZOBRIK\n" + "\n\n" +
        scratch.at("logs") + "/*.TXT:\n" +
        "A1.TXT          A2.TXT          A3.TXT          A4.TXT          A5.TXT         \n" +
        "A6.TXT          A7.TXT          " + "\n\n" + scratch.at("other") + "/*:\n" +
        "X.TXT           " + "\n\n" + std::string(29, ' ') + "8 files were changed.\n";
    EXPECT_EQ(read_file(scratch.at("start/ZOBRIK.LST")), expected);
    EXPECT_FALSE(file_exists(scratch.at("logs/ZOBRIK.LST")));
    EXPECT_TRUE(names_in(scratch.temp()).empty());
}

// The old list lies in the start directory, just where -R would write a new one, and the pattern
// does not match it, so any change to it would come from the recording itself.
TEST(Sets, WithoutRecordSwitchAnOldRecordListStaysUntouched) {
    Scratch scratch;
    scratch.put("ZOBRIK.LST", "an old list\n");
    scratch.put("A.TXT", changing_text());
    EXPECT_EQ(scratch.run({"A.TXT"}).exit_code, 0);
    EXPECT_EQ(read_file(scratch.at("ZOBRIK.LST")), "an old list\n");
}

// ZOBRIK.LST is input and output of the same run. The old list is cleaned and backed up like other
// files, and the new list then takes its name, so the old text survives in ZOBRIK.BAK and the new
// list names ZOBRIK.LST among the changed files.
TEST(Sets, ARecordListOfAnEarlierRunIsCleanedLikeAnyFileWithoutClash) {
    Scratch scratch;
    scratch.put("ZOBRIK.LST", changing_text());
    const ProcessResult result = scratch.run({"-R", "*"});
    EXPECT_EQ(result.exit_code, 0) << result.out;
    EXPECT_EQ(read_file(scratch.at("ZOBRIK.BAK")), changing_text());
    const std::string list = read_file(scratch.at("ZOBRIK.LST"));
    // 22 blanks and the 35 characters of the title.
    EXPECT_EQ(list.substr(0, 22 + 35),
              std::string(22, ' ') + "Files Changed or Examined by ZOBRIK");
    EXPECT_NE(list.find("ZOBRIK.LST      \n"), std::string::npos) << list;
}

TEST(Sets, CountReportsLongLinesAndChangesNothing) {
    Scratch scratch;
    std::string text;
    for (int line = 1; line <= 10; ++line)
        text += (line == 3 || line == 9) ? std::string(80, 'x') + "\n" : "ok\n";
    scratch.put("NAME.TXT", text);
    scratch.put("FINE.TXT", unchanging_text());
    const auto before = tree_contents(scratch.data());
    const ProcessResult result = scratch.run({"-C", "-R", "*.TXT"});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out, "ZOBRIK 1.1  Clean up and word-wrap capture files\n\n" + scratch.data() +
                              "/*.TXT:\nNAME.TXT     has 2 long line(s) starting with line 3.\n" +
                              centred("2 files were examined.") +
                              "\nZOBRIK 1.1  Clean up and word-wrap capture files\n");
    auto after = tree_contents(scratch.data());
    // -R writes its list into the tree under test. It is taken out before the comparison, which
    // must show that counting changed nothing else.
    after.erase("ZOBRIK.LST");
    EXPECT_EQ(after, before);
    EXPECT_NE(read_file(scratch.at("ZOBRIK.LST"))
                  .find("/*.TXT:\nNAME.TXT     has 2 long line(s) starting with line 3.\n\n\n" +
                        std::string(29, ' ') + "2 files were examined.\n"),
              std::string::npos);
}

// An empty set is not an error. The output has no other line that ends in a colon, so the search
// for one is enough to rule out a heading.
TEST(Sets, CountWithNothingFoundSaysNoneWereExamined) {
    Scratch scratch;
    const ProcessResult result = scratch.run({"-C", "*.NONE"});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_NE(result.out.find(centred("*** No files were examined! ***")), std::string::npos)
        << result.out;
    EXPECT_EQ(result.out.find(":\n"), std::string::npos) << "no heading for an empty set";
}

// Twelve shows that the summary goes on in digits with two places, whereas a single file is
// written out as "One file".
TEST(Sets, SummaryCountsTwelveFiles) {
    Scratch scratch;
    for (int i = 0; i < 12; ++i)
        scratch.put(std::string("F") + std::to_string(i) + ".TXT", changing_text(i));
    scratch.put("Q.TXT", unchanging_text());
    const ProcessResult result = scratch.run({"*.TXT"});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_NE(result.out.find(centred("12 files were changed.")), std::string::npos) << result.out;
    // Names stay only for the files that changed; a log holds no erasing.
    EXPECT_EQ(result.out.find("Q.TXT"), std::string::npos);
    EXPECT_EQ(result.out.find('\b'), std::string::npos);
    EXPECT_EQ(result.out.find('\x1b'), std::string::npos);
}

// After B turns out unchanged, the carriage return goes to column 0, ESC [16C moves 16 columns
// right past the slot of A, and ESC [J clears from there to the end of the screen. The test needs
// a real terminal, because output to a pipe contains no such sequences.
TEST(Sets, OnATerminalUnchangedNamesAreErasedWithCursorMovement) {
    Scratch scratch;
    scratch.put("A.TXT", changing_text());
    scratch.put("B.TXT", unchanging_text());
    scratch.put("C.TXT", changing_text());
    const ProcessResult result = run_on_terminal({"*.TXT"}, scratch.options());
    EXPECT_EQ(result.exit_code, 0) << result.out;
    // B is shown at column 16 and erased there; C then takes its slot.
    EXPECT_NE(result.out.find("A.TXT           B.TXT           \r\x1b[16C\x1b[JC.TXT"),
              std::string::npos)
        << result.out;
}

// The expected text is one unbroken string, so it fixes the order, a directory before its
// subdirectories and b/d before c, and leaves no room for a heading in between. The link points to
// c: following it would visit C.TXT a second time.
TEST(Sets, SubdirectoryWalkVisitsEveryDirectoryInPreOrder) {
    Scratch scratch;
    for (const char* file :
         {"A.TXT", "b/B.TXT", "b/d/D.TXT", "c/C.TXT", ".hidden/H.TXT", "e/NOTE.DOC"})
        scratch.put(file, changing_text());
    fs::create_directory_symlink(scratch.at("c"), scratch.at("link"));
    const ProcessResult result = scratch.run({"-S", "*.TXT"});
    EXPECT_EQ(result.exit_code, 0) << result.out;
    const std::string d = scratch.data();
    const std::string expected =
        "\n" + d + "/*.TXT:\nA.TXT           \n\n" + d + "/b/*.TXT:\nB.TXT           \n\n" + d +
        "/b/d/*.TXT:\nD.TXT           \n\n" + d + "/c/*.TXT:\nC.TXT           \n";
    EXPECT_NE(result.out.find(expected), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("/e/"), std::string::npos) << "no heading without matching files";
    EXPECT_EQ(result.out.find("/link/"), std::string::npos) << "a link is never followed";
    EXPECT_EQ(result.out.find("/.hidden/"), std::string::npos) << "a dot directory is not entered";
    EXPECT_EQ(read_file(scratch.at(".hidden/H.TXT")), changing_text());
    EXPECT_NE(result.out.find(centred("4 files were changed.")), std::string::npos);
    EXPECT_TRUE(file_exists(scratch.at("b/d/D.BAK")));
}

// With -S and the pattern *, the walk would reach the run's own working files, since TEMP lies
// inside the tree. The relative path makes this harder, as it has to be recognised from whichever
// directory the walk is in. The count of 2 shows that nothing but A and B was cleaned.
TEST(Sets, TheWalkPassesOverTheRunsOwnTemporaryDirectory) {
    Scratch scratch;
    scratch.put("A.TXT", changing_text());
    scratch.put("logs/B.TXT", changing_text());
    ProcessOptions options = scratch.options();
    options.environment = {"TEMP=tmp"};  // inside the tree, given relative
    // It has to exist before the run, because a temporary directory that is missing ends the
    // program with code 6.
    fs::create_directories(scratch.at("tmp"));
    const ProcessResult result = run_process(zobrik_binary(), {"-S", "-R", "*"}, options);
    EXPECT_EQ(result.exit_code, 0) << result.out;
    EXPECT_EQ(result.out.find("ZOBRIK.TMP"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find(centred("2 files were changed.")), std::string::npos) << result.out;
    EXPECT_NE(read_file(scratch.at("ZOBRIK.LST")).find("Files Changed or Examined by ZOBRIK"),
              std::string::npos);
    EXPECT_TRUE(names_in(scratch.at("tmp")).empty());
}

// Cleaning by way of the link would put a plain file in its place, so the link and its target are
// checked afterwards. The pipe has no writer: opening it for reading in the usual way would block
// and the run would hang.
TEST(Sets, LinksAndOtherSpecialFilesAreNeverCleaned) {
    Scratch scratch;
    scratch.put("REAL.TXT", changing_text());
    fs::create_symlink(scratch.at("REAL.TXT"), scratch.at("LINK.TXT"));
    ASSERT_EQ(mkfifo(scratch.at("PIPE.TXT").c_str(), 0644), 0);
    const ProcessResult result = scratch.run({"*.TXT"});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_TRUE(fs::is_symlink(scratch.at("LINK.TXT")));
    EXPECT_EQ(fs::read_symlink(scratch.at("LINK.TXT")), scratch.at("REAL.TXT"));
    EXPECT_NE(result.out.find(centred("One file was changed.")), std::string::npos) << result.out;
}

// The first run must come before the second, as it shows that *.TXT leaves README alone; *.* then
// takes it although its name has no dot. The backup keeps the case of the stem, but its extension
// is BAK in capitals.
TEST(Sets, PatternsIgnoreCaseAndStarDotStarMatchesNamesWithoutDot) {
    Scratch scratch;
    scratch.put("lower.txt", changing_text());
    scratch.put("README", changing_text());
    scratch.put("other.dat", changing_text());
    EXPECT_EQ(scratch.run({"*.TXT"}).exit_code, 0);
    EXPECT_TRUE(file_exists(scratch.at("lower.BAK")));
    EXPECT_FALSE(file_exists(scratch.at("README.BAK")));
    EXPECT_EQ(scratch.run({"*.*"}).exit_code, 0);
    EXPECT_TRUE(file_exists(scratch.at("README.BAK")));
    EXPECT_TRUE(file_exists(scratch.at("other.BAK")));
}

// L?G stands for one character in the middle and ignores case, so it passes over both RUN.LOG and
// run.lag. The whole extension has to match: TARBALL excludes A.TARBALL but not B.TAR. Extensions
// may be longer than three letters.
TEST(Sets, ExcludedExtensionsOfTheIniFileArePassedOver) {
    Scratch scratch;
    // A copy of the program with an INI file of its own beside it.
    const std::string program = scratch.root() + "/bin/zobrik";
    fs::create_directories(scratch.root() + "/bin");
    // The program reads the INI file that lies beside it, so it is copied to keep the settings of
    // the build out of this test.
    fs::copy_file(zobrik_binary(), program);
    write_file(
        scratch.root() + "/bin/ZOBRIK.INI",
        "[Exclude]\nBackup=BAK L?G\nCompress=TARBALL\n\n[Services]\nSelected=Plain\n\n[Plain]\n");
    for (const char* name : {"NOTE.TXT", "OLD.BAK", "RUN.LOG", "run.lag", "A.TARBALL", "B.TAR"})
        scratch.put(name, changing_text());
    const ProcessResult result = run_process(program, {"*"}, scratch.options());
    EXPECT_EQ(result.exit_code, 0) << result.out;
    EXPECT_NE(result.out.find("\nB.TAR           NOTE.TXT        \n"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find(centred("2 files were changed.")), std::string::npos);
    for (const char* name : {"OLD.BAK", "RUN.LOG", "run.lag", "A.TARBALL"})
        EXPECT_EQ(read_file(scratch.at(name)), changing_text()) << name;
}

// The limit is midnight local time: ON.TXT at 0:00 on the 25th is taken, while a file from 23:00
// on the 24th is not. Three spellings of the switch must give the same result: a year of two
// digits, one of four, and a small letter without the colon.
TEST(Sets, DateSwitchTakesFilesFromTheDayOn) {
    Scratch scratch;
    scratch.put("old/ON.TXT", changing_text());
    scratch.put("old/BEFORE.TXT", changing_text());
    scratch.put("only/BEFORE.TXT", changing_text());
    set_mtime(scratch.at("old/ON.TXT"), local_time(1994, 12, 25, 0));
    set_mtime(scratch.at("old/BEFORE.TXT"), local_time(1994, 12, 24, 23));
    set_mtime(scratch.at("only/BEFORE.TXT"), local_time(1994, 12, 24, 23));
    for (const char* date : {"-D:12-25-94", "-D:12-25-1994", "-d12-25-94"}) {
        const ProcessResult result = scratch.run({date, "old/*", "only/*"});
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_NE(result.out.find("/old/*:\nON.TXT"), std::string::npos) << date << result.out;
        EXPECT_EQ(result.out.find("BEFORE"), std::string::npos) << date;
        EXPECT_EQ(result.out.find("/only/"), std::string::npos) << date << ": no heading";
        EXPECT_TRUE(file_exists(scratch.at("old/ON.BAK"))) << date;
        // Each round must start from the same state. A backup left here would satisfy the check of
        // the next round even if that run did nothing, and the cleaned file needs its old text and
        // date back. The time is set last, because writing the file changes it.
        fs::remove(scratch.at("old/ON.BAK"));
        scratch.put("old/ON.TXT", changing_text());
        set_mtime(scratch.at("old/ON.TXT"), local_time(1994, 12, 25, 0));
    }
}

// y comes before x on the command line, so sorting the arguments would fail here. An empty
// directory given as an argument is no error. The record list shows where the run ended: in the
// start directory, not in one of those it visited.
TEST(Sets, ArgumentsAreDoneInOrderAndTheRunEndsInTheStartDirectory) {
    Scratch scratch;
    scratch.put("x/ONE.TXT", changing_text());
    scratch.put("y/TWO.TXT", changing_text());
    fs::create_directories(scratch.at("empty"));
    const ProcessResult result = scratch.run({"-R", "y/*.TXT", "x/*.TXT", "empty/"});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_LT(result.out.find("/y/*.TXT:"), result.out.find("/x/*.TXT:"));
    EXPECT_TRUE(file_exists(scratch.at("ZOBRIK.LST")));
}

// Directories are checked when their turn comes, not up front, so the file in x is already cleaned
// when the run fails. In contrast to leaving at a question, this end prints no summary, but the
// temporary directory is still emptied.
TEST(Sets, AMissingArgumentDirectoryEndsWithCodeSeven) {
    Scratch scratch;
    scratch.put("x/ONE.TXT", changing_text());
    const ProcessResult result = scratch.run({"x/*.TXT", "missing/*.TXT"});
    EXPECT_EQ(result.exit_code, 7) << result.out;
    EXPECT_NE(result.err.find(" Error changing to initial data directory"), std::string::npos);
    EXPECT_TRUE(file_exists(scratch.at("x/ONE.BAK"))) << "earlier arguments are done";
    EXPECT_EQ(result.out.find("files were"), std::string::npos) << "no summary after an error";
    EXPECT_TRUE(names_in(scratch.temp()).empty());
}

// A value for TEMP that the program must refuse, with the words it must print to the error stream.
struct TempCase {
    const char* name;
    std::string temp;  // relative to the scratch root
    std::string message;
};
void PrintTo(const TempCase& c, std::ostream* os) {
    *os << c.name;
}
class TemporaryDirectory : public ::testing::TestWithParam<TempCase> {};

// Both cases run the same steps, so afile is also written when it is not used. The program has to
// give up before it touches any data, which is why A.TXT must keep its text.
TEST_P(TemporaryDirectory, ThatCannotBeUsedEndsWithCodeSix) {
    Scratch scratch;
    scratch.put("A.TXT", changing_text());
    write_file(scratch.root() + "/afile", "x");
    ProcessOptions options = scratch.options();
    options.environment = {"TEMP=" + scratch.root() + "/" + GetParam().temp};
    const ProcessResult result = run_process(zobrik_binary(), {"A.TXT"}, options);
    EXPECT_EQ(result.exit_code, 6);
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
    EXPECT_EQ(read_file(scratch.at("A.TXT")), changing_text());
}

// A path that exists but is no directory and a path that does not exist are told apart by their
// messages, though they share exit code 6.
INSTANTIATE_TEST_SUITE_P(Sets, TemporaryDirectory,
                         ::testing::Values(TempCase{"NamesAFile", "afile",
                                                    "This temporary directory is not valid:\n"},
                                           TempCase{"DoesNotExist", "missing",
                                                    "Could not make this temporary directory:\n"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(Sets, TheTemporaryDirectoryComesFromTempElseTmpdirAndIsRemoved) {
    Scratch scratch;
    scratch.put("A.TXT", changing_text());
    fs::create_directories(scratch.root() + "/tmpdir");
    ProcessOptions options = scratch.options();
    options.environment = {"TMPDIR=" + scratch.root() + "/tmpdir"};
    // TEMP comes before TMPDIR, so a value inherited from the environment of the test run would
    // win and TMPDIR would not be consulted.
    options.unset = {"TEMP"};
    const ProcessResult result = run_process(zobrik_binary(), {"A.TXT"}, options);
    EXPECT_EQ(result.exit_code, 0) << result.out;
    EXPECT_TRUE(file_exists(scratch.at("A.BAK")));
    EXPECT_TRUE(names_in(scratch.root() + "/tmpdir").empty());
}

}  // namespace
}  // namespace zobrik::test
