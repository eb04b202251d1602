// Keys and the mouse through the whole machine: typed bytes, the Ctrl+C
// hook of the keyboard, the keyboard buffer, and the key codes of get_key.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <string_view>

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

// The typed bytes are a string_view with its own length because the Ctrl+2 case is a single zero
// byte, which a C string would take as its end.
struct CodeCase {
    const char* name;
    std::string_view typed;
    int16_t code;
};

// gtest finds this function by its name and the argument's type, and prints the case's name in
// place of its raw bytes.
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
    EXPECT_EQ(keyboard().get_key(), c.code) << c.name;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, GetKeyCodes, ::testing::ValuesIn(kCodeCases),
                         [](const auto& test_info) {
                             // gtest allows only letters, digits and underscores in these names,
                             // so "Ctrl+Left" becomes "Ctrl_Left". Two cases must not become equal
                             // this way. The cast to unsigned char is needed because isalnum is
                             // undefined for negative values.
                             std::string name;
                             for (char ch : std::string(test_info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

// Inside this unnamed namespace the fixture hides the real class of the same name, which is why
// the code below writes zobrik::Keyboard when it means that one.
class Keyboard : public HeadlessTest {};

TEST_F(Keyboard, CtrlCArrivesAs31WithTheBreakRequestRaised) {
    screen().type("\x03");
    EXPECT_EQ(keyboard().get_key(), kKeyCtrlC);
    // Reading the key does not take back the request; that is left to the break check.
    EXPECT_TRUE(keyboard().break_requested());
}

TEST_F(Keyboard, CtrlCAmongOtherKeysTakesOnlyItsOwnSlot) {
    // The literal is split because a hex escape runs on over every hex digit that follows: "\x03b"
    // would be one character, 3Bh.
    screen().type(
        "a\x03"
        "b");
    EXPECT_EQ(keyboard().get_key(), 'a');
    EXPECT_EQ(keyboard().get_key(), kKeyCtrlC);
    EXPECT_EQ(keyboard().get_key(), 'b');
}

TEST_F(Keyboard, OtherKeysRaiseNoBreakRequest) {
    screen().type("c\x01");
    EXPECT_EQ(keyboard().get_key(), 'c');
    EXPECT_EQ(keyboard().get_key(), 1);
    EXPECT_FALSE(keyboard().break_requested());
}

// The hook belongs to one keyboard: a second machine of the same test, with
// no keyboard on it, takes Ctrl+C as the BIOS alone would (character 3), and
// neither machine's keys, cells or break request reach the other.
TEST_F(Keyboard, TwoMachinesShareNothing) {
    HeadlessScreen other;
    other.type("\x03");
    screen().type("q");
    // The low byte is the character, 3, and the high byte is the scan code of the C key, 2Eh.
    EXPECT_EQ(other.machine().read_key(), 0x2E03);
    EXPECT_FALSE(keyboard().break_requested());
    EXPECT_FALSE(other.machine().key_waiting());
    EXPECT_EQ(keyboard().get_key(), 'q');

    video().set_cursor(2, 3);
    video().put_string("mine", 7, 1);
    // The cells at the same place on the other machine are still blank, and its cursor has not
    // left the corner.
    EXPECT_EQ(other.row_text(2, 3, 4), "    ");
    EXPECT_EQ(other.cursor_row(), 0);
    EXPECT_EQ(other.cursor_column(), 0);

    // This machine does have a keyboard on it, so the same byte now arrives as the program's own
    // Ctrl+C code and raises a request, but only here.
    test::HeadlessDesk second(HeadlessOptions{});
    second.headless.type("\x03");
    EXPECT_EQ(second.keyboard.get_key(), kKeyCtrlC);
    EXPECT_TRUE(second.keyboard.break_requested());
    EXPECT_FALSE(keyboard().break_requested());
}

TEST_F(Keyboard, CtrlBreakEmptiesTheBufferAndLeavesTheEmptyKey) {
    screen().type("ab");
    EXPECT_TRUE(keyboard().key_waiting());
    // Delivered as a keystroke with its scan code, straight to the machine rather than through
    // typed bytes. The two letters waiting are thrown away, so the next key read is the empty one
    // and not 'a'.
    machine().deliver_key(KeyStroke{kScanBreak, 0, kShiftCtrl});
    EXPECT_EQ(keyboard().get_key(), kKeyCtrlBreak);
    EXPECT_FALSE(keyboard().break_requested());
}

TEST_F(Keyboard, AltRightBracketPollsLikeEsc) {
    screen().type("\x1b]");
    int16_t code = 0;
    // The result 1 marks an extended key, whose code is its scan code. That of the right bracket
    // is 27, the same number as the Esc character.
    EXPECT_EQ(keyboard().poll_key(code), 1);
    EXPECT_EQ(code, 27);
}

TEST_F(Keyboard, PollKeyResults) {
    int16_t code = 0;
    // The result tells the kinds apart: -1 for no key, 1 for an extended key with its scan code
    // (72 for Up), 0 for a character.
    EXPECT_EQ(keyboard().poll_key(code), -1);  // nothing waiting: at once
    screen().type("\x1b[A");
    EXPECT_EQ(keyboard().poll_key(code), 1);
    EXPECT_EQ(code, 72);
    screen().type("q");
    EXPECT_EQ(keyboard().poll_key(code), 0);
    EXPECT_EQ(code, 'q');
}

TEST_F(Keyboard, GetKeyAtTheEndOfInputGivesEscInsteadOfWaiting) {
    EXPECT_EQ(keyboard().get_key(), kKeyEsc);
    EXPECT_TRUE(keyboard().input_ended());
    // The end of input is not final: keys typed afterwards are read as usual.
    screen().type("z");
    EXPECT_EQ(keyboard().get_key(), 'z');
}

TEST_F(Keyboard, MoreKeysThanTheBufferHoldsAllArriveInOrder) {
    // A PC's BIOS buffer holds 15 keys, and these are 26. If some were lost the loop would still
    // end, since get_key gives Esc once the input is used up, and the comparison would fail.
    std::string typed = "abcdefghijklmnopqrstuvwxyz";
    screen().type(typed);
    std::string got;
    for (size_t i = 0; i < typed.size(); ++i)
        got += static_cast<char>(keyboard().get_key());
    EXPECT_EQ(got, typed);
}

TEST_F(Keyboard, FlushTakesWhatWasTypedBeforeButNotAfterAPause) {
    screen().type("xyz");
    // The pause marks where the flush has to stop. Without it 'k' would count as typed before and
    // be taken too.
    screen().pause();
    screen().type("k");
    flush_keyboard(desk());
    EXPECT_EQ(keyboard().get_key(), 'k');
}

TEST_F(Keyboard, ReadKeyEchoEchoesCharactersOnly) {
    video().set_cursor(3, 5);
    screen().type("x");
    int16_t code = 0;
    // For a character the result is 0 and the cursor moves on from column 5 to 6. For F1 below it
    // is 1, the cell at column 6 stays blank and the cursor stays where it is.
    EXPECT_EQ(keyboard().read_key_echo(code), 0);
    EXPECT_EQ(code, 'x');
    EXPECT_EQ(screen().char_at(3, 5), 'x');
    EXPECT_EQ(screen().cursor_column(), 6);
    screen().type("\x1bOP");
    EXPECT_EQ(keyboard().read_key_echo(code), 1);
    EXPECT_EQ(code, kKeyF1);
    EXPECT_EQ(screen().char_at(3, 6), ' ');
    EXPECT_EQ(screen().cursor_column(), 6);
}

// ---- The break check ----------------------------------------------------------

// A break handler that counts its runs and answers the request.
struct CountingHandler final : BreakHandler {
    explicit CountingHandler(zobrik::Keyboard& keyboard_in) : keyboard(keyboard_in) {}
    void on_break_request() override {
        ++runs;
        // The request is cleared here so that one request counts as one run.
        keyboard.clear_break();
    }
    zobrik::Keyboard& keyboard;
    int runs = 0;
};

TEST_F(Keyboard, BreakCheckDropsTheRequestWhileCheckingIsOff) {
    CountingHandler handler(keyboard());
    keyboard().set_break_handler(&handler);
    keyboard().request_break();
    {
        // The guards nest: the end of the inner one must not turn checking on again while the
        // outer one lives. A check made meanwhile discards the request without running the
        // handler, so it does not come back later.
        const zobrik::Keyboard::BreakChecksOff off(keyboard());
        { const zobrik::Keyboard::BreakChecksOff nested(keyboard()); }
        EXPECT_FALSE(keyboard().break_checks_enabled()) << "off while the outer guard holds";
        keyboard().check_break();
        EXPECT_FALSE(keyboard().break_requested());
    }
    EXPECT_TRUE(keyboard().break_checks_enabled()) << "on again when the last guard goes";
    EXPECT_EQ(handler.runs, 0);
    // The first request is gone, so a new one is needed to show that the handler runs again.
    keyboard().request_break();
    keyboard().check_break();
    EXPECT_EQ(handler.runs, 1);
}

TEST_F(Keyboard, BreakCheckWithoutADialogLeavesTheRequest) {
    // No handler is set in this test, so nobody can answer the request and the check must not lose
    // it.
    keyboard().request_break();
    keyboard().check_break();
    EXPECT_TRUE(keyboard().break_requested());
}

TEST_F(Keyboard, CtrlCAtAPromptOpensTheDialogAtTheNextWait) {
    CountingHandler handler(keyboard());
    keyboard().set_break_handler(&handler);
    screen().type("\x03");
    EXPECT_EQ(keyboard().get_key(), kKeyCtrlC);  // the prompt sees 31 first
    EXPECT_EQ(handler.runs, 0);
    // The pause makes the next get_key wait, and it is at that wait that the handler runs. The
    // first call found its key ready and so left the count at 0.
    screen().pause();  // the next key comes a while later
    screen().type("r");
    EXPECT_EQ(keyboard().get_key(), 'r');
    EXPECT_EQ(handler.runs, 1);
}

// ---- The mouse -----------------------------------------------------------------

TEST_F(Keyboard, WithoutAMouseDriverNoMouseCallIsMade) {
    EXPECT_EQ(keyboard().detect_mouse(), 0);
    EXPECT_EQ(keyboard().mouse_present(), 0);
}

class Mouse : public HeadlessTest {
  protected:
    // SetUp asks for the options while it builds the machine, so this override is enough to give
    // the tests below a mouse.
    HeadlessOptions options() const override {
        HeadlessOptions o;
        o.mouse = true;
        return o;
    }
};

TEST_F(Mouse, DetectSetsMousePresent) {
    EXPECT_EQ(keyboard().detect_mouse(), -1);  // FFFFh
    EXPECT_EQ(keyboard().mouse_present(), 1);
}

TEST_F(Mouse, StateIsInDriverCoordinates) {
    keyboard().detect_mouse();
    // The arguments are row and column, while the driver counts 8 units to a cell: column 39 gives
    // x = 312 and row 12 gives y = 96.
    screen().mouse(12, 39, true, false);
    int16_t x = 0, y = 0, left = 0, right = 0;
    keyboard().mouse_state(x, y, left, right);
    EXPECT_EQ(x, 312);
    EXPECT_EQ(y, 96);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 0);
    screen().mouse(24, 79, false, true);
    keyboard().mouse_state(x, y, left, right);
    EXPECT_EQ(x, 632);
    EXPECT_EQ(y, 192);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 1);
}

// The press made before the screen was taken, or before it was given back,
// is held on, but reads as up until the button is pressed anew.
TEST_F(Mouse, APressFromBeforeTheScreenChangedReadsAsUp) {
    keyboard().detect_mouse();
    // The order matters: the first pass claims the screen and the second gives it back.
    for (const bool take : {true, false}) {
        SCOPED_TRACE(take ? "taken" : "given back");
        // A terminal's mouse report: button 0, column 10, row 5, both counted from 1. A final M is
        // a press and a small m a release.
        screen().type("\x1b[<0;10;5M");
        int16_t x = 0, y = 0, left = 0, right = 0;
        keyboard().mouse_state(x, y, left, right);
        ASSERT_EQ(left, 1);
        if (take)
            ASSERT_TRUE(machine().claim_screen());
        else
            machine().release_screen();
        keyboard().mouse_state(x, y, left, right);
        EXPECT_EQ(left, 0);
        // The 32 added to the button number marks a movement. The position is still followed, (12
        // - 1) * 8 = 88, although the button reads as up.
        screen().type("\x1b[<32;12;5M");  // moved, still held
        keyboard().mouse_state(x, y, left, right);
        EXPECT_EQ(left, 0);
        EXPECT_EQ(x, 88);
        screen().type("\x1b[<0;12;5m\x1b[<0;12;5M");
        keyboard().mouse_state(x, y, left, right);
        EXPECT_EQ(left, 1) << "a new press";
        // Released at the end, so that the second pass starts with the button up.
        screen().type("\x1b[<0;12;5m");
        keyboard().mouse_state(x, y, left, right);
        EXPECT_EQ(left, 0);
    }
}

TEST_F(Mouse, SetPositionAndCentreMoveThePointer) {
    keyboard().detect_mouse();
    keyboard().mouse_set_position(80, 40);
    int16_t x = 0, y = 0, left = 0, right = 0;
    keyboard().mouse_state(x, y, left, right);
    EXPECT_EQ(x, 80);
    EXPECT_EQ(y, 40);
    // The centre is row 12, column 39 of the 25 by 80 cells, hence 312 and 96.
    centre_mouse_pointer(desk());
    keyboard().mouse_state(x, y, left, right);
    EXPECT_EQ(x, 312);
    EXPECT_EQ(y, 96);
}

TEST_F(Mouse, PointerLevelFollowsTheDriversCounter) {
    keyboard().detect_mouse();
    EXPECT_EQ(desk().pointer_level, -1);
    show_mouse_pointer(desk());
    EXPECT_EQ(desk().pointer_level, 0);
    show_mouse_pointer(desk());  // never above 0
    EXPECT_EQ(desk().pointer_level, 0);
    // Hides add up: from 0 two of them lead to -2, and a single show brings the level only to -1,
    // where the pointer is still hidden. Each hide needs its own show.
    hide_mouse_pointer(desk());
    hide_mouse_pointer(desk());
    EXPECT_EQ(desk().pointer_level, -2);
    show_mouse_pointer(desk());
    EXPECT_EQ(desk().pointer_level, -1);
}

}  // namespace
}  // namespace zobrik
