// Keys and the mouse through the whole machine: typed bytes, vector 09h,
// the keyboard buffer, interrupt 16h, and the key codes of get_key.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <string_view>

#include "dialogs/break_hooks.h"
#include "platform/machine.h"
#include "screen/headless_fixture.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "windows/mouse_pointer.h"
#include "windows/shadows.h"
#include "windows/sound_and_keys.h"

namespace zobrik {
namespace {

using test::HeadlessTest;

struct CodeCase {
    const char* name;
    std::string_view typed;
    int16_t code;
};

void PrintTo(const CodeCase& c, std::ostream* out) {
    *out << c.name;
}

// The key codes of get_key for every kind of key.
const CodeCase kCodeCases[] = {
    {"ordinary character", "a", 'a'},
    {"character beyond ASCII", "\xc3\xa9", 0x82},
    {"Backspace", "\x7f", kKeyBackspace},
    {"Tab", "\t", kKeyTab},
    {"Ctrl+Enter", "\n", kKeyCtrlEnter},
    {"Enter", "\r", kKeyEnter},
    {"Esc", "\x1b", kKeyEsc},
    {"character code 3 without the hook", "\x03", kKeyCtrlBreak},
    {"Ctrl+2", std::string_view("\0", 1), kKeyCtrlBreak},
    {"Shift+Tab", "\x1b[Z", kKeyShiftTab},
    {"F1", "\x1bOP", kKeyF1},
    {"F10", "\x1b[21~", kKeyF10},
    {"Home", "\x1b[H", kKeyHome},
    {"Up", "\x1b[A", kKeyUp},
    {"PgUp", "\x1b[5~", kKeyPgUp},
    {"Left", "\x1b[D", kKeyLeft},
    {"Right", "\x1b[C", kKeyRight},
    {"End", "\x1b[F", kKeyEnd},
    {"Down", "\x1b[B", kKeyDown},
    {"PgDn", "\x1b[6~", kKeyPgDn},
    {"Ins", "\x1b[2~", kKeyIns},
    {"Del", "\x1b[3~", kKeyDel},
    {"Ctrl+Left", "\x1b[1;5D", kKeyCtrlLeft},
    {"Ctrl+Right", "\x1b[1;5C", kKeyCtrlRight},
    {"Ctrl+End", "\x1b[1;5F", kKeyCtrlEnd},
    {"Ctrl+Home", "\x1b[1;5H", kKeyCtrlHome},
    {"another extended key, F12", "\x1b[24~", -0x86},
};

class GetKeyCodes : public HeadlessTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(GetKeyCodes, GiveTheProgramsCode) {
    const CodeCase& c = GetParam();
    screen().type(c.typed);
    EXPECT_EQ(get_key(), c.code) << c.name;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, GetKeyCodes, ::testing::ValuesIn(kCodeCases),
                         [](const auto& test_info) {
                             std::string name;
                             for (char ch : std::string(test_info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

class Keyboard : public HeadlessTest {};

TEST_F(Keyboard, CtrlCArrivesAs31WithTheBreakRequestRaised) {
    install_break_hooks();
    screen().type("\x03");
    EXPECT_EQ(get_key(), kKeyCtrlC);
    EXPECT_EQ(break_requested, 1);
    // The shift state is as the hook found it once the key is let go.
    EXPECT_EQ(bios_data().shift_state & kShiftCtrl, 0);
}

TEST_F(Keyboard, CtrlCAmongOtherKeysTakesOnlyItsOwnSlot) {
    install_break_hooks();
    screen().type(
        "a\x03"
        "b");
    EXPECT_EQ(get_key(), 'a');
    EXPECT_EQ(get_key(), kKeyCtrlC);
    EXPECT_EQ(get_key(), 'b');
}

TEST_F(Keyboard, OtherKeysRaiseNoBreakRequest) {
    install_break_hooks();
    screen().type("c\x01");
    EXPECT_EQ(get_key(), 'c');
    EXPECT_EQ(get_key(), 1);
    EXPECT_EQ(break_requested, 0);
}

TEST_F(Keyboard, RestoredHooksLetCtrlCThroughAsCharacter3) {
    install_break_hooks();
    restore_break_hooks();
    screen().type("\x03");
    EXPECT_EQ(get_key(), kKeyCtrlBreak);
    EXPECT_EQ(break_requested, 0);
}

TEST_F(Keyboard, CtrlBreakLeavesTheEmptyKeyAndCallsVector1B) {
    static int calls = 0;
    calls = 0;
    set_interrupt_vector(0x1B, [](RegBlock&) { ++calls; });
    deliver_key(KeyStroke{kScanBreak, 0, kShiftCtrl});
    EXPECT_EQ(get_key(), kKeyCtrlBreak);
    EXPECT_EQ(calls, 1);
}

TEST_F(Keyboard, AltRightBracketPollsLikeEsc) {
    screen().type("\x1b]");
    int16_t code = 0;
    EXPECT_EQ(poll_key(code), 1);
    EXPECT_EQ(code, 27);
}

TEST_F(Keyboard, PollKeyResults) {
    int16_t code = 0;
    EXPECT_EQ(poll_key(code), -1);  // nothing waiting: at once
    screen().type("\x1b[A");
    EXPECT_EQ(poll_key(code), 1);
    EXPECT_EQ(code, 72);
    screen().type("q");
    EXPECT_EQ(poll_key(code), 0);
    EXPECT_EQ(code, 'q');
}

TEST_F(Keyboard, GetKeyAtTheEndOfInputGivesEscInsteadOfWaiting) {
    EXPECT_EQ(get_key(), kKeyEsc);
    EXPECT_TRUE(keyboard_input_ended());
    screen().type("z");
    EXPECT_EQ(get_key(), 'z');
}

TEST_F(Keyboard, MoreKeysThanTheBufferHoldsAllArriveInOrder) {
    std::string typed = "abcdefghijklmnopqrstuvwxyz";
    screen().type(typed);
    std::string got;
    for (size_t i = 0; i < typed.size(); ++i)
        got += static_cast<char>(get_key());
    EXPECT_EQ(got, typed);
}

TEST_F(Keyboard, FlushTakesWhatWasTypedBeforeButNotAfterAPause) {
    screen().type("xyz");
    screen().pause();
    screen().type("k");
    flush_keyboard();
    EXPECT_EQ(get_key(), 'k');
}

TEST_F(Keyboard, ReadKeyEchoEchoesCharactersOnly) {
    set_cursor(3, 5);
    screen().type("x");
    int16_t code = 0;
    EXPECT_EQ(read_key_echo(code), 0);
    EXPECT_EQ(code, 'x');
    EXPECT_EQ(screen().char_at(3, 5), 'x');
    EXPECT_EQ(screen().cursor_column(), 6);
    screen().type("\x1bOP");
    EXPECT_EQ(read_key_echo(code), 1);
    EXPECT_EQ(code, kKeyF1);
    EXPECT_EQ(screen().char_at(3, 6), ' ');
    EXPECT_EQ(screen().cursor_column(), 6);
}

// ---- The break check ----------------------------------------------------------

int dialog_runs = 0;
int16_t shadow_type_in_dialog = -1;

void counting_dialog() {
    ++dialog_runs;
    shadow_type_in_dialog = shadow_type;
    break_requested = 0;
}

TEST_F(Keyboard, BreakCheckDropsTheRequestWhileCheckingIsOff) {
    break_dialog = counting_dialog;
    dialog_runs = 0;
    break_requested = 1;
    break_check_enabled = 0;
    check_break();
    EXPECT_EQ(break_requested, 0);
    EXPECT_EQ(dialog_runs, 0);
}

TEST_F(Keyboard, BreakCheckRunsTheDialogWithShadowsOnAroundIt) {
    break_dialog = counting_dialog;
    dialog_runs = 0;
    shadow_type_in_dialog = -1;
    break_requested = 1;
    check_break();
    EXPECT_EQ(dialog_runs, 1);
    EXPECT_EQ(shadow_type_in_dialog, 1);
    EXPECT_EQ(shadow_type, 0);
}

TEST_F(Keyboard, BreakCheckWithoutADialogLeavesTheRequest) {
    break_requested = 1;
    check_break();
    EXPECT_EQ(break_requested, 1);
}

TEST_F(Keyboard, CtrlCAtAPromptOpensTheDialogAtTheNextWait) {
    install_break_hooks();
    break_dialog = counting_dialog;
    dialog_runs = 0;
    screen().type("\x03");
    EXPECT_EQ(get_key(), kKeyCtrlC);  // the prompt sees 31 first
    EXPECT_EQ(dialog_runs, 0);
    screen().pause();  // the next key comes a while later
    screen().type("r");
    EXPECT_EQ(get_key(), 'r');
    EXPECT_EQ(dialog_runs, 1);
}

// ---- The mouse -----------------------------------------------------------------

TEST_F(Keyboard, WithoutAMouseDriverNoMouseCallIsMade) {
    EXPECT_EQ(detect_mouse(), 0);
    EXPECT_EQ(mouse_present, 0);
}

class Mouse : public HeadlessTest {
  protected:
    HeadlessOptions options() const override {
        HeadlessOptions o;
        o.mouse = true;
        return o;
    }
};

TEST_F(Mouse, DetectSetsMousePresent) {
    EXPECT_EQ(detect_mouse(), -1);  // FFFFh
    EXPECT_EQ(mouse_present, 1);
}

TEST_F(Mouse, StateIsInDriverCoordinates) {
    detect_mouse();
    screen().mouse(12, 39, true, false);
    int16_t x = 0, y = 0, left = 0, right = 0;
    mouse_state(x, y, left, right);
    EXPECT_EQ(x, 312);
    EXPECT_EQ(y, 96);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 0);
    screen().mouse(24, 79, false, true);
    mouse_state(x, y, left, right);
    EXPECT_EQ(x, 632);
    EXPECT_EQ(y, 192);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 1);
}

TEST_F(Mouse, SetPositionAndCentreMoveThePointer) {
    detect_mouse();
    mouse_set_position(80, 40);
    int16_t x = 0, y = 0, left = 0, right = 0;
    mouse_state(x, y, left, right);
    EXPECT_EQ(x, 80);
    EXPECT_EQ(y, 40);
    centre_mouse_pointer();
    mouse_state(x, y, left, right);
    EXPECT_EQ(x, 312);
    EXPECT_EQ(y, 96);
}

TEST_F(Mouse, PointerLevelFollowsTheDriversCounter) {
    detect_mouse();
    EXPECT_EQ(pointer_level, -1);
    show_mouse_pointer();
    EXPECT_EQ(pointer_level, 0);
    show_mouse_pointer();  // never above 0
    EXPECT_EQ(pointer_level, 0);
    hide_mouse_pointer();
    hide_mouse_pointer();
    EXPECT_EQ(pointer_level, -2);
    show_mouse_pointer();
    EXPECT_EQ(pointer_level, -1);
}

}  // namespace
}  // namespace zobrik
