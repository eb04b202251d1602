// The file confirmation: its box, its question broken over rows, the buttons
// moved down for a long one, and its console form.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "dialogs/confirm_file.h"
#include "dialogs/dialog_fixture.h"
#include "screen/video.h"

namespace zobrik::test {
namespace {

// 45 characters. With "for set {" before it and "} ?" after it the question has 57, too many for
// the box's 41 columns.
const std::string kDeepSet = "C:\\CAPTURE\\LOGS\\LONGNAME\\SUBDIR\\ANOTHER\\*.TXT";

// The flag picks "of set" or "for set", and the set is shown in upper case. A question that fits
// one row stays whole.
TEST(ConfirmQuestion, BreaksBeforeTheBraceThenAfterASeparator) {
    EXPECT_EQ(confirm_question("*.txt", true), "of set {*.TXT} ?");
    EXPECT_EQ(break_question("of set {*.TXT} ?"), std::vector<std::string>{"of set {*.TXT} ?"});

    const std::string deep = confirm_question(kDeepSet, false);
    ASSERT_EQ(deep.size(), 57u);
    EXPECT_EQ(break_question(deep),
              (std::vector<std::string>{"for set", " {C:\\CAPTURE\\LOGS\\LONGNAME\\SUBDIR\\",
                                        "ANOTHER\\*.TXT} ?"}));
    const std::string slashes =
        confirm_question("/capture/logs/longname/subdir/another/*.txt", false);
    // A slash is a separator as well. This path has no drive letter and colon, so ANOTHER/ still
    // fits, at 40 characters.
    EXPECT_EQ(break_question(slashes)[1], " {/CAPTURE/LOGS/LONGNAME/SUBDIR/ANOTHER/");

    // Without a separator the later lines are 41 characters each.
    const std::vector<std::string> rows =
        break_question(confirm_question(std::string(100, 'a'), true));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], "of set");
    // The blank and the brace count towards the 41, which leaves 39 letters here. Then 39 + 41 +
    // 20 makes up the 100.
    EXPECT_EQ(rows[1], " {" + std::string(39, 'A'));
    EXPECT_EQ(rows[2], std::string(41, 'A'));
    EXPECT_EQ(rows[3], std::string(20, 'A') + "} ?");
}

class ConfirmBox : public DialogTest {
  protected:
    // Opens the confirmation with its keys already queued and returns the answer. The snapshot
    // must be armed before the call, since the box is gone again when the call returns.
    int ask(const std::string& verb, const std::string& file, const std::string& set, bool of,
            const char* keys) {
        arm_snapshot();  // taken in the bar's pause, with the box drawn
        screen().type(keys);
        return confirm_file_action(ui(), verb, file, set, of);
    }
};

TEST_F(ConfirmBox, AShortQuestionOnOneRow) {
    fill_pattern();
    // A cursor position unlike the box's own, so that the checks at the end can tell that it was
    // put back.
    video().set_cursor(20, 7);
    EXPECT_EQ(ask("Process", "notes.txt", "*.txt", true, "a"), kConfirmApproveSet);
    const Snapshot& shot = last_snapshot();
    // Inner height 18: top row 2, left column 18, 43 wide with the frame.
    EXPECT_EQ(static_cast<uint8_t>(shot.text(2, 18, 1)[0]), 0xC9);
    EXPECT_EQ(static_cast<uint8_t>(shot.text(21, 60, 1)[0]), 0xBC);
    // The title has 22 characters in a frame of 43, so it begins 10 columns after the left edge at
    // 18. The text rows are centred in the 41 inner columns from 19 on: "Process" begins at 19 +
    // 17 = 36.
    EXPECT_EQ(shot.text(2, 28, 22), " Process Alternatives ");
    EXPECT_EQ(shot.attribute(2, 29), 0x1E);
    EXPECT_EQ(shot.text(4, 36, 7), "Process");
    EXPECT_EQ(shot.text(6, 35, 9), "notes.txt");
    EXPECT_EQ(shot.text(8, 31, 16), "of set {*.TXT} ?");
    // Yes, Approve set / No, Skip set / Exit program on interior rows 8, 12, 16.
    EXPECT_EQ(shot.text(11, 28, 3), "Yes");
    EXPECT_EQ(shot.text(11, 43, 11), "Approve set");
    EXPECT_EQ(shot.text(15, 29, 2), "No");
    EXPECT_EQ(shot.text(19, 33, 12), "Exit program");
    // The pattern drawn before the question must be whole again, which shows that closing the box
    // restores each cell it covered.
    EXPECT_TRUE(cells_off_pattern().empty());
    EXPECT_EQ(screen().cursor_row(), 20);
    EXPECT_EQ(screen().cursor_column(), 7);
    EXPECT_EQ(ui().dialog.window, nullptr);
}

struct NameCase {
    const char* name;
    std::string file;
    int column;         // where the name's row begins on the screen
    std::string shown;  // what it shows there
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of NameCase. A
// failure then prints the case's name and not the raw bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.name;
}

// The name row of the box (screen row 6, columns 19 to 59): code page 437,
// centred by characters, a long name shortened in the middle so that two
// names that differ at the end are told apart.
const NameCase kNameCases[] = {
    {"Utf8", "caf\xc3\xa9_r\xc3\xa9sum\xc3\xa9.cap", 31, " caf\x82_r\x82sum\x82.cap "},
    {"LongFirstPart", std::string(60, 'a') + "-part-1.cap", 19,
     std::string(19, 'a') + "..." + std::string(8, 'a') + "-part-1.cap"},
    {"LongSecondPart", std::string(60, 'a') + "-part-2.cap", 19,
     std::string(19, 'a') + "..." + std::string(8, 'a') + "-part-2.cap"},
    {"JustFits", std::string(37, 'b') + ".cap", 19, std::string(37, 'b') + ".cap"},
};

class ConfirmBoxName : public ConfirmBox, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ConfirmBoxName, ShowsTheNameInItsRow) {
    EXPECT_EQ(ask("Process", GetParam().file, "*.cap", true, "n"), kConfirmNo);
    const Snapshot& shot = last_snapshot();
    // The Utf8 name has 15 characters in 18 bytes. Counted by characters it begins at 19 + 13 =
    // 32, and the blank at 31 is part of the check. The long names are cut to 19 characters, three
    // dots and the last 19, exactly 41.
    EXPECT_EQ(shot.text(6, GetParam().column, static_cast<int>(GetParam().shown.size())),
              GetParam().shown);
    // Column 60 comes right after the 41 inner columns, where a name one character too long would
    // overwrite the frame.
    EXPECT_EQ(static_cast<uint8_t>(shot.text(6, 60, 1)[0]), 0xBA) << "the frame stands";
    EXPECT_EQ(shot.text(8, 31, 16), "of set {*.CAP} ?");
}

INSTANTIATE_TEST_SUITE_P(Names, ConfirmBoxName, ::testing::ValuesIn(kNameCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(ConfirmBox, TheConsoleFormShowsTheNameAsStored) {
    // A second desk that can't show windows, so the question goes to its console text. There the
    // name keeps its UTF-8 bytes and isn't turned into code page 437.
    HeadlessDesk bare({.can_show = false});
    bare.headless.type("n");
    EXPECT_EQ(confirm_file_action(bare.ui, "Process", "caf\xc3\xa9.cap", "*.cap", true),
              kConfirmNo);
    EXPECT_NE(bare.headless.console_text().find("File caf\xc3\xa9.cap of set {*.CAP}"),
              std::string::npos)
        << bare.headless.console_text();
}

TEST_F(ConfirmBox, ALongQuestionBreaksAndMovesTheButtonsDown) {
    EXPECT_EQ(ask("Delete Read-only File", "REPORT.BAK", kDeepSet, false, "n"), kConfirmNo);
    const Snapshot& shot = last_snapshot();
    // 57 characters: one row more, the box 19 high at row 2.
    EXPECT_EQ(static_cast<uint8_t>(shot.text(22, 18, 1)[0]), 0xC8);
    // Seven letters with 17 blanks on each side fill the 41 columns, and the next cell is the
    // frame.
    EXPECT_EQ(shot.trimmed(8, 19),
              std::string(17, ' ') + "for set" + std::string(17, ' ') + "\xBA");
    EXPECT_EQ(shot.text(9, 22, 34), " {C:\\CAPTURE\\LOGS\\LONGNAME\\SUBDIR\\");
    EXPECT_EQ(shot.text(10, 31, 16), "ANOTHER\\*.TXT} ?");
    // The question now covers rows 8 to 10. The frame of Yes would have its top on row 10, so the
    // buttons and the bottom of the box each move down by one.
    EXPECT_EQ(shot.text(12, 28, 3), "Yes") << "the buttons stand one row lower";
    EXPECT_EQ(shot.text(20, 33, 12), "Exit program");
}

TEST_F(ConfirmBox, AVeryLongQuestionMovesThemTwoRows) {
    EXPECT_EQ(ask("Process", "A.TXT", std::string(100, 'a'), true, "y"), kConfirmYes);
    const Snapshot& shot = last_snapshot();
    EXPECT_EQ(static_cast<uint8_t>(shot.text(1, 18, 1)[0]), 0xC9) << "20 rows high: top row 1";
    EXPECT_EQ(shot.text(9, 19, 41), std::string(41, 'A'));
    EXPECT_EQ(shot.text(10, 28, 23), std::string(20, 'A') + "} ?");
    // The buttons moved two rows within the box, but the box starts one row higher, so on the
    // screen Yes is again at row 12.
    EXPECT_EQ(shot.text(12, 28, 3), "Yes");
}

TEST_F(ConfirmBox, EnterTakesYesAndEscChoosesNothing) {
    // The bar ignores the Esc and waits on, so it is the Enter that answers, with the first
    // button.
    EXPECT_EQ(ask("Process", "A.TXT", "*.*", true, "\x1b\r"), kConfirmYes);
    // Down leads from Yes to No and from there to Exit program.
    EXPECT_EQ(ask("Process", "A.TXT", "*.*", true, "\x1b[B\x1b[B\r"), kConfirmExitProgram);
}

TEST_F(ConfirmBox, TheEndOfTheInputIsExitProgram) {
    // With no key at all the answer is Exit program and not the first button, so a file isn't
    // approved without a key.
    EXPECT_EQ(ask("Process", "A.TXT", "*.*", true, ""), kConfirmExitProgram);
}

class ConfirmOnConsole : public ConsoleDialogTest {};

TEST_F(ConfirmOnConsole, AsksWithTheFilesNameAndTheSet) {
    screen().type("s");
    EXPECT_EQ(confirm_file_action(ui(), "Process", "notes.txt", "*.txt", true), kConfirmSkipSet);
    // The heading stands after an empty line and 16 blanks. The chosen letter is echoed after the
    // question mark and ends the line.
    std::string expected(1, '\n');
    expected.append(16, ' ');
    expected +=
        " Process Alternatives \nFile notes.txt of set {*.TXT}\n\n"
        "Select: Yes, Approve set, No, Skip set, Exit program? s\n";
    EXPECT_EQ(screen().console_text(), expected);
    EXPECT_EQ(confirm_file_action(ui(), "Process", "b.txt", "*.txt", true), kConfirmExitProgram)
        << "the end of the input";
}

}  // namespace
}  // namespace zobrik::test
