// The User Interrupt dialogs, in their boxes and on the bare screen.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/dialog_fixture.h"
#include "dialogs/user_interrupt.h"
#include "text/engine.h"
#include "windows/shadows.h"

namespace zobrik::test {
namespace {

class BetweenFiles : public DialogTest {};

TEST_F(BetweenFiles, TheSmallBoxWithItsShadowAndResume) {
    fill_pattern();
    arm_snapshot();    // taken in the bar's pause, with everything drawn
    screen().pause();  // the dialog empties the keyboard first
    screen().type("r");
    interrupt_dialog_between_files();
    // Must hold before last_snapshot() is used, and shows that the dialog paused just once with
    // the box up.
    ASSERT_EQ(snapshots().size(), 1u);
    const Snapshot& shot = last_snapshot();
    // The double-line corners fix the box at rows 8 to 15 and columns 25 to 53. The shadow
    // positions below follow from these.
    EXPECT_EQ(static_cast<uint8_t>(shot.text(8, 25, 1)[0]), 0xC9);
    EXPECT_EQ(static_cast<uint8_t>(shot.text(15, 53, 1)[0]), 0xBC);
    EXPECT_EQ(shot.text(8, 31, 16), " User Interrupt ");
    EXPECT_EQ(shot.text(10, 31, 17), "Stop the program?");
    EXPECT_EQ(shot.text(13, 30, 6), "Resume");
    EXPECT_EQ(shot.text(13, 44, 4), "Stop");
    // The current button has a double-line frame and the other one a single line, so the corner
    // character tells them apart.
    EXPECT_EQ(static_cast<uint8_t>(shot.text(12, 28, 1)[0]), 0xC9) << "Resume is current";
    EXPECT_EQ(static_cast<uint8_t>(shot.text(12, 41, 1)[0]), 0xDA);
    // The shadow: two columns to the right, one row below, brown on black
    // over the characters that were there.
    for (auto [row, column] :
         {std::pair{9, 54}, std::pair{15, 55}, std::pair{16, 27}, std::pair{16, 55}}) {
        EXPECT_EQ(shot.attribute(row, column), 0x06) << row << "," << column;
        // The shadow changes only the attribute. The cast keeps the low byte of the pattern cell,
        // which is its character.
        EXPECT_EQ(shot.text(row, column, 1)[0], static_cast<char>(pattern_cell(row, column)));
    }
    // Column 26 lies just left of where the bottom shadow starts, so it keeps the colour of the
    // pattern.
    EXPECT_EQ(shot.attribute(16, 26), pattern_cell(16, 26) >> 8);
    EXPECT_TRUE(cells_off_pattern().empty());
    EXPECT_EQ(shadow_type, 0) << "shadows are off again";
}

TEST_F(BetweenFiles, StopEndsTheRunWithCodeFive) {
    screen().pause();
    screen().type("s");
    // Stop does not return to its caller. Under test the end of the run arrives as a RunEnded
    // exception, so reaching the next statement is a failure.
    try {
        interrupt_dialog_between_files();
        FAIL() << "Stop returned";
    } catch (const RunEnded& ended) {
        EXPECT_EQ(ended.code, 5);
    }
}

TEST_F(BetweenFiles, ClearsTheBreakRequestAndDropsTheKeysWaiting) {
    break_requested = 1;
    // If this key survived, the dialog would take it as Stop and throw RunEnded, and the test
    // would fail.
    screen().type("s");  // struck before the box: thrown away
    screen().pause();
    screen().type("r");
    interrupt_dialog_between_files();
    // A request left standing would still read as a break after the user chose Resume.
    EXPECT_EQ(break_requested, 0);
}

class BetweenFilesOnConsole : public ConsoleDialogTest {};

TEST_F(BetweenFilesOnConsole, AsksOnTheBareScreenAndTheEndOfInputStops) {
    // The dialog drops waiting keys on the bare screen too, so the answer has to come after a
    // pause.
    screen().pause();
    screen().type("r");
    interrupt_dialog_between_files();
    EXPECT_NE(screen().console_text().find(" User Interrupt \nStop the program?\n\nSelect: Resume, "
                                           "Stop? r\n"),
              std::string::npos)
        << screen().console_text();
    // The "r" is used up, so this call meets the end of the input, which counts as Stop and ends
    // the run with code 5.
    try {
        interrupt_dialog_between_files();
        FAIL() << "no answer is Resume";
    } catch (const RunEnded& ended) {
        EXPECT_EQ(ended.code, 5);
    }
}

class InFile : public DialogTest {
  protected:
    void SetUp() override { DialogTest::SetUp(); }
};

TEST_F(InFile, TheBoxNamesTheFileAndOffersFourAnswers) {
    arm_snapshot();
    screen().pause();
    screen().type("k");
    // Within a file the dialog returns the answer and leaves acting on it to the caller, where the
    // one between files ends the run itself.
    EXPECT_EQ(interrupt_dialog_in_file("BIG.TXT"), kSkipFile);
    const Snapshot& shot = last_snapshot();
    EXPECT_EQ(shot.text(7, 31, 16), " User Interrupt ");
    EXPECT_EQ(shot.text(9, 28, 23), "Processing file BIG.TXT");
    // This line takes columns 9 to 69 and the one naming the file 28 to 50, so both are centred on
    // column 39.
    EXPECT_EQ(shot.text(11, 9, 61),
              "Stop the program?  Skip this file or finish it and then stop?");
    EXPECT_EQ(shot.text(14, 9, 6), "Resume");
    EXPECT_EQ(shot.text(14, 60, 13), "Finish & stop");
    // 0x4F is bright white on red.
    EXPECT_EQ(shot.attribute(14, 5), 0x4F) << "Resume's face: the current button";
}

// The capital "S" shows that hotkeys work in either case.
TEST_F(InFile, EachHotkeyGivesItsAnswer) {
    for (auto [key, answer] : {std::pair{"r", kResume}, std::pair{"S", kStopRun},
                               std::pair{"k", kSkipFile}, std::pair{"f", kFinishAndStop}}) {
        // Needed on every pass, because each call empties the keyboard before it reads.
        screen().pause();
        screen().type(key);
        EXPECT_EQ(interrupt_dialog_in_file("BIG.TXT"), answer) << key;
    }
}

class InFileOnConsole : public ConsoleDialogTest {};

TEST_F(InFileOnConsole, TheEndOfTheInputIsStop) {
    // Even at the end of the input Stop is returned as kStopRun here, not thrown as RunEnded.
    EXPECT_EQ(interrupt_dialog_in_file("BIG.TXT"), kStopRun);
    // With no key to echo, the line ends straight after the question mark and blank.
    EXPECT_NE(screen().console_text().find("Select: Resume, Stop, sKip file, Finish & stop? \n"),
              std::string::npos);
}

}  // namespace
}  // namespace zobrik::test
