// The button bar: links, hotkeys, refusals, geometry and the mouse.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>

#include "dialogs/dialog_fixture.h"
#include "screen/keyboard.h"
#include "windows/boxes.h"
#include "windows/button_bar.h"

namespace zobrik::test {
namespace {

// The four buttons of the in-file interrupt dialog, in a window at row 7,
// column 2.
Button in_file_buttons[] = {
    {"Resume", 13, 6, 3, 1, 3},
    {"Stop", 13, 6, 21, 2, 0},
    {"sKip file", 13, 6, 39, 3, 1},
    {"Finish & stop", 13, 6, 57, 0, 2},
};

// Each test gets its own copy of the button table and an open box, since the bar's helpers may
// change a button in place, as shift_buttons() does. The tests queue keys or mouse reports first
// and then call choose(), which returns only when the bar has an answer.
class ButtonBar : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        box_ = open_box(desk(), 7, 2, 8, 73, 7, 1, 2, 7, 1, " Test ", 14, 1, "", 0, 0);
        ASSERT_NE(box_, nullptr);
        std::memcpy(buttons_, in_file_buttons, sizeof buttons_);
    }
    // Copies the hotkeys into the member array because the bar rewrites them, and a test reads
    // them back afterwards. The array holds seven letters and the closing null.
    int16_t choose(const char* hotkeys = "rskf", int16_t pause = 0) {
        std::strcpy(hotkeys_, hotkeys);
        // The 7 and 2 are the box's row and column, from which the button positions are counted.
        // The last argument is the index returned when no key can come any more: here 1, the same
        // index as Stop.
        return choose_button(desk(), box_, buttons_, 4, hotkeys_, nullptr, pause, 7, 2, 1);
    }
    Window* box_ = nullptr;
    Button buttons_[4];
    char hotkeys_[8] = {};
};

// The keys are raw terminal bytes, the answer is a button index counted from 0, and bells counts
// the refused keys.
struct KeyCase {
    const char* name;
    const char* keys;
    int16_t answer;
    int bells;
};

class ButtonBarKeys : public ButtonBar, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ButtonBarKeys, ChoosesByLinksAndHotkeys) {
    screen().type(GetParam().keys);
    EXPECT_EQ(choose(), GetParam().answer);
    EXPECT_EQ(screen().bells(), GetParam().bells);
    EXPECT_STREQ(hotkeys_, "RSKF") << "upper-cased in place";
}

// The links are indexes too: Resume has 1 for Up and 3 for Down, so those keys lead to Stop and to
// Finish & stop. In OtherKeysBeep the function key's whole escape sequence is one refused key,
// which with x and 5 makes three bells before s answers.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonBarKeys,
                         ::testing::Values(KeyCase{"EnterTakesTheFirst", "\r", 0, 0},
                                           KeyCase{"RightFromTheLastWrapsToTheFirst",
                                                   "\x1b[C\x1b[C\x1b[C\x1b[C\r", 0, 0},
                                           KeyCase{"TabMovesOn", "\t\t\r", 2, 0},
                                           KeyCase{"LeftFromTheFirstWrapsToTheLast", "\x1b[D\r", 3,
                                                   0},
                                           KeyCase{"ShiftTabMovesBack", "\x1b[Z\x1b[Z\r", 2, 0},
                                           KeyCase{"UpFollowsTheUpLink", "\x1b[A\r", 1, 0},
                                           KeyCase{"DownFollowsTheDownLink", "\x1b[B\r", 3, 0},
                                           KeyCase{"LowerCaseHotkeyAtOnce", "k", 2, 0},
                                           KeyCase{"UpperCaseHotkeyAtOnce", "F", 3, 0},
                                           KeyCase{"OtherKeysBeep", "x5\x1b[11~s", 1, 3},
                                           KeyCase{"EscAndCtrlCAreIgnored", "\x1b\x03\r", 0, 0}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(ButtonBar, EscAndCtrlCClearTheBreakRequest) {
    int dialogs = 0;
    static int* counter = nullptr;
    counter = &dialogs;
    on_break_dialog([&] { ++*counter; });
    keyboard().request_break();
    screen().type("\x1b");
    // The pause keeps the Esc apart from the bytes after it, so that it isn't taken for the start
    // of an escape sequence.
    screen().pause();
    screen().type("\x03");  // raises the request again, as Ctrl+C does
    screen().pause();
    screen().type("\r");
    EXPECT_EQ(choose(), 0);
    EXPECT_FALSE(keyboard().break_requested());
    EXPECT_TRUE(keyboard().break_checks_enabled()) << "checks are on again after the bar";
    // With the checks enabled again, a request still pending would open the dialog here, so a
    // count of 0 shows that the bar cleared it.
    keyboard().check_break();
    EXPECT_EQ(dialogs, 0) << "a Ctrl+C struck at the bar never opens the interrupt dialog";
}

TEST_F(ButtonBar, ALinkBeyondTheLastButtonMeansTheLast) {
    // The confirmation's five buttons: Up from Yes and Down from Skip set
    // both have the link 5.
    Button five[] = {
        {"Yes", 12, 8, 5, 5, 2},        {"Approve set", 12, 8, 24, 4, 3},   {"No", 12, 12, 5, 0, 4},
        {"Skip set", 12, 12, 24, 1, 5}, {"Exit program", 12, 16, 14, 3, 0},
    };
    close_window(desk(), box_);
    Window* tall = open_box(desk(), 2, 18, 18, 41, 7, 1, 2, 7, 1, "", 14, 1, "", 0, 0);
    ASSERT_NE(tall, nullptr);
    // Up from Yes follows its link 5 directly. The other string goes right three times, from 0 to
    // 3 (Skip set), and then down by link 5. Five buttons end at index 4, so both must answer 4.
    for (const char* keys : {"\x1b[A\r", "\x1b[C\x1b[C\x1b[C\x1b[B\r"}) {
        // A fresh array for each pass, because the bar writes to it.
        char hotkeys[] = "YANSE";
        screen().type(keys);
        EXPECT_EQ(choose_button(desk(), tall, five, 5, hotkeys, nullptr, 0, 2, 18, 4), 4) << keys;
    }
}

TEST_F(ButtonBar, FrameFaceAndLabelStandWhereTheGeometrySays) {
    Button resume[] = {{"Resume", 13, 6, 3, 0, 0}};
    // The button's row 6 in a window at row 7 puts the frame's top at 13, and its column 3 in a
    // window at column 2 puts the left edge at 2 + 3 - 1 = 4. A width of 13 puts the right edge 16
    // columns further, at 20.
    draw_button(desk(), box_, resume, 0, 7, 2);
    // Frame: rows 13 to 15, columns 4 to 20, single line for a normal button.
    EXPECT_EQ(screen().char_at(13, 4), 0xDA);
    EXPECT_EQ(screen().char_at(13, 20), 0xBF);
    EXPECT_EQ(screen().char_at(15, 4), 0xC0);
    EXPECT_EQ(screen().char_at(15, 20), 0xD9);
    EXPECT_EQ(screen().char_at(14, 4), 0xB3);
    EXPECT_EQ(screen().attribute_at(13, 4), 0x17);
    // The face is 15 columns wide and the label 6, so 4 blanks stand before it and the text begins
    // at 5 + 4 = 9.
    EXPECT_EQ(screen().row_text(14, 9, 6), "Resume");
    // Face: columns 5 to 19 of row 14 in 15 on 11 (cyan shows as 3).
    EXPECT_EQ(screen().attribute_at(14, 5), 0x3F);
    EXPECT_EQ(screen().attribute_at(14, 19), 0x3F);
    EXPECT_EQ(screen().attribute_at(14, 4), 0x17);
    EXPECT_EQ(screen().attribute_at(14, 20), 0x17);
    frame_button(desk(), resume, 0, 1, 7, 2);
    EXPECT_EQ(screen().char_at(13, 4), 0xC9) << "double line for the current button";
    // 0x4F is bright white on red, the current button's face, against 0x3F for a normal one.
    EXPECT_EQ(screen().attribute_at(14, 12), 0x4F);

    // The frame belongs to the button: two opposite corners and the middle hit, while one cell
    // above, below, left or right of it misses.
    for (auto [row, column, hit] :
         {std::tuple{13, 4, 1}, std::tuple{15, 20, 1}, std::tuple{14, 12, 1}, std::tuple{12, 10, 0},
          std::tuple{16, 10, 0}, std::tuple{14, 3, 0}, std::tuple{14, 21, 0}})
        EXPECT_EQ(
            button_hit(resume, 0, static_cast<int16_t>(row), static_cast<int16_t>(column), 7, 2),
            hit)
            << row << "," << column;
    // Moves one button down two rows by changing the array itself, from row 6 to 8.
    shift_buttons(resume, 1, 2);
    EXPECT_EQ(resume[0].row, 8);
}

TEST_F(ButtonBar, TheCurrentButtonMovesItsDoubleFrame) {
    screen().type("\x1b[C");
    screen().type("x");  // a beep: the spy takes the screen then
    screen().type("\r");
    EXPECT_EQ(choose(), 1);
    ASSERT_EQ(snapshots().size(), 1u);
    // Stop's frame starts at column 2 + 21 - 1 = 22 on row 13; Resume's at 4.
    EXPECT_EQ(static_cast<uint8_t>(last_snapshot().text(13, 22, 1)[0]), 0xC9);
    EXPECT_EQ(static_cast<uint8_t>(last_snapshot().text(13, 4, 1)[0]), 0xDA);
    // Column 24 lies in Stop's face, which begins right after its frame at 22. Resume, no longer
    // current, must be back in the normal colours.
    EXPECT_EQ(last_snapshot().attribute(14, 24), 0x4F);
    EXPECT_EQ(last_snapshot().attribute(14, 6), 0x3F);
}

TEST_F(ButtonBar, WithThePauseKeysTypedMeanwhileAreReadAfterwards) {
    // The key is in the input before the bar starts its pause, and it must still be there when the
    // bar begins to read.
    screen().type("k");
    EXPECT_EQ(choose("RSKF", 1), 2);
}

TEST_F(ButtonBar, AtTheEndOfTheInputItTakesTheStoppingAnswer) {
    screen().type("x");
    EXPECT_EQ(choose(), 1);  // the answer choose() gives for "no key any more"
    // The checks must come back on this way out too, not only after a chosen button.
    EXPECT_TRUE(keyboard().break_checks_enabled());
}

TEST_F(ButtonBar, AStopSignalEndsTheWait) {
    raise_stop_request();
    // No Enter follows, so the 1 is the stopping answer that choose() passes, not a chosen Stop.
    screen().type("\x1b[C");
    EXPECT_EQ(choose(), 1);
}

// The same box and buttons on a headless screen with a mouse. Each test requires -1 from
// detect_mouse() before it queues a mouse report.
class ButtonBarMouse : public ButtonBar {
  protected:
    HeadlessOptions options() const override { return {.mouse = true}; }
};

TEST_F(ButtonBarMouse, AClickOnTheFrameLineChoosesThatButton) {
    ASSERT_EQ(keyboard().detect_mouse(), -1);
    // sKip file's frame: rows 13 to 15, columns 2 + 39 - 1 = 40 to 2 + 39 + 15 = 56.
    screen().mouse(15, 56, true, false);
    EXPECT_EQ(choose(), 2);
}

TEST_F(ButtonBarMouse, AClickBesideEveryButtonChoosesNothing) {
    ASSERT_EQ(keyboard().detect_mouse(), -1);
    // Row 12 is one above the frames, which begin at 13. The click must neither answer nor move
    // the choice, so the Enter after it still takes the first button.
    screen().mouse(12, 30, true, false);
    screen().mouse(12, 30, false, false);
    screen().type("\r");
    EXPECT_EQ(choose(), 0);
}

// A press that was never seen released answers its question, then nothing
// more: not even when it moves, held, over another button.
TEST_F(ButtonBarMouse, AHeldPressAnswersOneQuestionOnly) {
    ASSERT_EQ(keyboard().detect_mouse(), -1);
    screen().mouse(15, 56, true, false);
    EXPECT_EQ(choose(), 2);
    screen().pause();
    // In this report 32 marks movement with the left button down. Its column 25 and row 16 count
    // from 1, so they mean 24 and 15 on the screen, inside Stop's frame of columns 22 to 38 and
    // rows 13 to 15.
    screen().type("\x1b[<32;25;16M");  // the left button held, over Stop
    screen().pause();
    screen().type("\r");
    EXPECT_EQ(choose(), 0) << "the next question waited for a key";
}

TEST_F(ButtonBarMouse, APressAndItsReleaseInOneReadStillChoose) {
    ASSERT_EQ(keyboard().detect_mouse(), -1);
    // The final M is a press and the final m a release. The release arrives together with the
    // press and must not cancel it.
    screen().type("\x1b[<0;50;15M\x1b[<0;50;15m");
    EXPECT_EQ(choose(), 2);
}

TEST_F(ButtonBarMouse, ANewPressAfterTheReleaseAnswersAgain) {
    ASSERT_EQ(keyboard().detect_mouse(), -1);
    screen().mouse(15, 56, true, false);
    EXPECT_EQ(choose(), 2);
    screen().pause();
    // The release comes first, because the press from the earlier question still counts as held
    // until then.
    screen().type("\x1b[<0;25;16m\x1b[<0;25;16M");  // released, pressed on Stop
    EXPECT_EQ(choose(), 1);
}

}  // namespace
}  // namespace zobrik::test
