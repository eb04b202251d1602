// The User Interrupt dialogs, in their boxes and on the bare screen.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/failure.h"
#include "dialogs/dialog_fixture.h"
#include "dialogs/user_interrupt.h"
#include "windows/shadows.h"

namespace zobrik::test {
namespace {

class BetweenFiles : public DialogTest {};

TEST_F(BetweenFiles, TheSmallBoxWithItsShadowAndResume) {
    fill_pattern();
    arm_snapshot();    // taken in the bar's pause, with everything drawn
    screen().pause();  // the dialog empties the keyboard first
    screen().type("r");
    EXPECT_EQ(interrupt_dialog_between_files(ui()), kInterruptResume);
    ASSERT_EQ(snapshots().size(), 1u);
    const Snapshot& shot = last_snapshot();
    EXPECT_EQ(static_cast<uint8_t>(shot.text(8, 25, 1)[0]), 0xC9);
    EXPECT_EQ(static_cast<uint8_t>(shot.text(15, 53, 1)[0]), 0xBC);
    EXPECT_EQ(shot.text(8, 31, 16), " User Interrupt ");
    EXPECT_EQ(shot.text(10, 31, 17), "Stop the program?");
    EXPECT_EQ(shot.text(13, 30, 6), "Resume");
    EXPECT_EQ(shot.text(13, 44, 4), "Stop");
    EXPECT_EQ(static_cast<uint8_t>(shot.text(12, 28, 1)[0]), 0xC9) << "Resume is current";
    EXPECT_EQ(static_cast<uint8_t>(shot.text(12, 41, 1)[0]), 0xDA);
    // The shadow: two columns to the right, one row below, brown on black
    // over the characters that were there.
    for (auto [row, column] :
         {std::pair{9, 54}, std::pair{15, 55}, std::pair{16, 27}, std::pair{16, 55}}) {
        EXPECT_EQ(shot.attribute(row, column), 0x06) << row << "," << column;
        EXPECT_EQ(shot.text(row, column, 1)[0], static_cast<char>(pattern_cell(row, column)));
    }
    EXPECT_EQ(shot.attribute(16, 26), pattern_cell(16, 26) >> 8);
    EXPECT_TRUE(cells_off_pattern().empty());
    EXPECT_EQ(desk().shadows.type, 0) << "shadows are off again";
}

TEST_F(BetweenFiles, StopIsAnsweredAsStop) {
    screen().pause();
    screen().type("s");
    EXPECT_EQ(interrupt_dialog_between_files(ui()), kInterruptStop);
}

// Ctrl+C struck while another question waits for its key: the key wait's
// break check asks between files, with the shadows on around it.
class BreakCheck : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        question_.emplace(ui());
        keyboard().set_break_handler(&*question_);
    }
    std::optional<BreakQuestion> question_;
};

TEST_F(BreakCheck, AsksWithTheShadowOnAndStopEndsTheRun) {
    for (auto [key, stops] : {std::pair{"r", false}, std::pair{"s", true}}) {
        const std::size_t before = snapshots().size();
        arm_snapshot();
        keyboard().request_break();
        screen().pause();
        screen().type(key);
        bool stopped = false;
        try {
            keyboard().check_break();
        } catch (const RunStopped& stop) {
            stopped = true;
            EXPECT_EQ(stop.failure.exit_code, 5) << key;
            EXPECT_TRUE(stop.failure.message.empty()) << key;
        }
        EXPECT_EQ(stopped, stops) << key;
        ASSERT_EQ(snapshots().size(), before + 1) << key;
        EXPECT_EQ(last_snapshot().attribute(16, 27), 0x06) << key << ": the shadow";
        EXPECT_EQ(desk().shadows.type, 0) << key;
        EXPECT_FALSE(keyboard().break_requested()) << key;
        EXPECT_EQ(desk().current_window(), nullptr) << key;
    }
}

TEST_F(BetweenFiles, ClearsTheBreakRequestAndDropsTheKeysWaiting) {
    keyboard().request_break();
    screen().type("s");  // struck before the box: thrown away
    screen().pause();
    screen().type("r");
    interrupt_dialog_between_files(ui());
    EXPECT_FALSE(keyboard().break_requested());
}

class BetweenFilesOnConsole : public ConsoleDialogTest {};

TEST_F(BetweenFilesOnConsole, AsksOnTheBareScreenAndTheEndOfInputStops) {
    screen().pause();
    screen().type("r");
    EXPECT_EQ(interrupt_dialog_between_files(ui()), kInterruptResume);
    EXPECT_NE(screen().console_text().find(" User Interrupt \nStop the program?\n\nSelect: Resume, "
                                           "Stop? r\n"),
              std::string::npos)
        << screen().console_text();
    EXPECT_EQ(interrupt_dialog_between_files(ui()), kInterruptStop) << "no answer is Stop";
}

class InFile : public DialogTest {};

TEST_F(InFile, TheBoxNamesTheFileAndOffersFourAnswers) {
    arm_snapshot();
    screen().pause();
    screen().type("k");
    bool in_box = false;
    EXPECT_EQ(interrupt_dialog_in_file(ui(), "BIG.TXT", in_box), kInFileSkip);
    EXPECT_TRUE(in_box);
    const Snapshot& shot = last_snapshot();
    EXPECT_EQ(shot.text(7, 31, 16), " User Interrupt ");
    EXPECT_EQ(shot.text(9, 28, 23), "Processing file BIG.TXT");
    EXPECT_EQ(shot.text(11, 9, 61),
              "Stop the program?  Skip this file or finish it and then stop?");
    EXPECT_EQ(shot.text(14, 9, 6), "Resume");
    EXPECT_EQ(shot.text(14, 60, 13), "Finish & stop");
    EXPECT_EQ(shot.attribute(14, 5), 0x4F) << "Resume's face: the current button";
}

TEST_F(InFile, EachHotkeyGivesItsAnswer) {
    for (auto [key, answer] : {std::pair{"r", kInFileResume}, std::pair{"S", kInFileStop},
                               std::pair{"k", kInFileSkip}, std::pair{"f", kInFileFinishAndStop}}) {
        screen().pause();
        screen().type(key);
        EXPECT_EQ(interrupt_dialog_in_file(ui(), "BIG.TXT"), answer) << key;
    }
}

class InFileOnConsole : public ConsoleDialogTest {};

TEST_F(InFileOnConsole, TheEndOfTheInputIsStop) {
    bool in_box = true;
    EXPECT_EQ(interrupt_dialog_in_file(ui(), "BIG.TXT", in_box), kInFileStop);
    EXPECT_FALSE(in_box);
    EXPECT_NE(screen().console_text().find("Select: Resume, Stop, sKip file, Finish & stop? \n"),
              std::string::npos);
}

}  // namespace
}  // namespace zobrik::test
