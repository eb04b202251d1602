// Key decoding from the bytes a terminal sends.
#include <gtest/gtest.h>

#include <ostream>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_decoder.h"

namespace zobrik {
namespace {

// Every event of a script, decoding as the machine does (first byte only looked for).
std::vector<InputEvent> decode_all(ScriptedBytes& bytes, bool plain = false) {
    // One decoder serves the whole script, so whatever it holds after one event is still there for
    // the next.
    KeyDecoder decoder;
    std::vector<InputEvent> events;
    // The bound makes a decoder that never reports the end fail its test instead of hanging it. A
    // script must therefore need fewer than 100 calls, or its last events would be missing.
    for (int guard = 0; guard < 100; ++guard) {
        InputEvent event = decoder.next(bytes, 0, plain);
        if (event.kind == InputEvent::kEnd) break;
        // A call that yields nothing does not end the script, since more bytes may follow, as they
        // do after a sequence cut off by a pause.
        if (event.kind != InputEvent::kNothing) events.push_back(event);
    }
    return events;
}

std::vector<uint16_t> keys_of(const std::vector<InputEvent>& events) {
    std::vector<uint16_t> keys;
    for (const auto& event : events)
        if (event.kind == InputEvent::kKey) keys.push_back(event.key.bios_key());
    return keys;
}

// The text goes in as one piece, so its bytes arrive without a pause. A test that needs a pause
// adds the pieces to a ScriptedBytes itself.
std::vector<uint16_t> keys_of(std::string_view typed) {
    ScriptedBytes bytes(typed);
    return keys_of(decode_all(bytes));
}

struct KeyCase {
    const char* name;
    // A view rather than a C string, because Ctrl+2 arrives as a NUL byte, which would end a C
    // string at length 0.
    std::string_view bytes;
    // For "x" this is 0x2D78, scan code 0x2D and character 0x78. Keys without a character have 0
    // in the low byte, as F1 has in 0x3B00.
    uint16_t bios_key;  // scan code high, character low
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

// The keys that arrive with their BIOS codes, in the forms the common
// terminals send them.
const KeyCase kKeyCases[] = {
    {"letter", "x", 0x2D78},
    {"capital", "X", 0x2D58},
    {"digit", "7", 0x0837},
    {"blank", " ", 0x3920},
    {"Backspace as DEL", "\x7f", 0x0E08},
    {"Backspace as BS", "\b", 0x0E08},
    {"Tab", "\t", 0x0F09},
    {"Ctrl+Enter", "\n", 0x1C0A},
    {"Enter", "\r", 0x1C0D},
    {"Shift+Tab", "\x1b[Z", 0x0F00},
    {"Ctrl+C", "\x03", 0x2E03},
    {"Ctrl+2", std::string_view("\0", 1), 0x0300},
    {"F1 xterm", "\x1bOP", 0x3B00},
    {"F2 xterm", "\x1bOQ", 0x3C00},
    {"F3 xterm", "\x1bOR", 0x3D00},
    {"F4 xterm", "\x1bOS", 0x3E00},
    {"F1 vt220", "\x1b[11~", 0x3B00},
    {"F4 vt220", "\x1b[14~", 0x3E00},
    {"F1 Linux console", "\x1b[[A", 0x3B00},
    {"F5 Linux console", "\x1b[[E", 0x3F00},
    {"F5", "\x1b[15~", 0x3F00},
    {"F6", "\x1b[17~", 0x4000},
    {"F7", "\x1b[18~", 0x4100},
    {"F8", "\x1b[19~", 0x4200},
    {"F9", "\x1b[20~", 0x4300},
    {"F10", "\x1b[21~", 0x4400},
    {"F11", "\x1b[23~", 0x8500},
    {"Home", "\x1b[H", 0x4700},
    {"Home application mode", "\x1bOH", 0x4700},
    {"Home tilde", "\x1b[1~", 0x4700},
    {"Home rxvt", "\x1b[7~", 0x4700},
    {"Up", "\x1b[A", 0x4800},
    {"Up application mode", "\x1bOA", 0x4800},
    {"PgUp", "\x1b[5~", 0x4900},
    {"Left", "\x1b[D", 0x4B00},
    {"Right", "\x1b[C", 0x4D00},
    {"End", "\x1b[F", 0x4F00},
    {"End tilde", "\x1b[4~", 0x4F00},
    {"End rxvt", "\x1b[8~", 0x4F00},
    {"Down", "\x1b[B", 0x5000},
    {"PgDn", "\x1b[6~", 0x5100},
    {"Ins", "\x1b[2~", 0x5200},
    {"Del", "\x1b[3~", 0x5300},
    {"Ctrl+Left", "\x1b[1;5D", 0x7300},
    {"Ctrl+Right", "\x1b[1;5C", 0x7400},
    {"Ctrl+End", "\x1b[1;5F", 0x7500},
    {"Ctrl+End tilde", "\x1b[4;5~", 0x7500},
    {"Ctrl+Home", "\x1b[1;5H", 0x7700},
    {"Ctrl+Home tilde", "\x1b[1;5~", 0x7700},
    {"Ctrl+Left rxvt", "\x1bOd", 0x7300},
    {"Ctrl+Right rxvt", "\x1bOc", 0x7400},
    {"Shift+Up as Up", "\x1b[1;2A", 0x4800},
    {"Ctrl+PgUp", "\x1b[5;5~", 0x8400},
    {"Shift+F1", "\x1b[1;2P", 0x5400},
    {"Alt+F1", "\x1b[1;3P", 0x6800},
    {"Alt+]", "\x1b]", 0x1B00},
    {"Alt+x", "\x1bx", 0x2D00},
    {"Alt+1",
     "\x1b"
     "1",
     0x7800},
    {"e acute in UTF-8", "\xc3\xa9", 0x0082},
    {"box corner in UTF-8", "\xe2\x95\x94", 0x00C9},
};

class KeyDecoding : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyDecoding, GivesTheBiosKey) {
    const KeyCase& c = GetParam();
    // Comparing whole lists also catches a sequence only partly consumed, whose remaining bytes
    // would come out as further keys.
    EXPECT_EQ(keys_of(c.bytes), std::vector<uint16_t>{c.bios_key}) << c.name;
}

// Test names may hold only letters, digits and underscores, so "Ctrl+Left rxvt" becomes
// Ctrl_Left_rxvt. Two case names that differ only in other characters would collide.
INSTANTIATE_TEST_SUITE_P(EveryKey, KeyDecoding, ::testing::ValuesIn(kKeyCases),
                         [](const auto& test_info) {
                             std::string name;
                             for (char ch : std::string(test_info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

TEST(KeyDecoding, EscAloneIsTheEscKey) {
    EXPECT_EQ(keys_of("\x1b"), std::vector<uint16_t>{0x011B});
}

// Each add is a separate arrival with a pause before the next, which is what parts this script
// from "\x1b[A" sent whole.
TEST(KeyDecoding, EscFollowedByAPauseIsNotASequence) {
    // The user strikes Esc, then "[A" later: three keys, not Up.
    ScriptedBytes bytes;
    bytes.add("\x1b");
    bytes.add("[A");
    EXPECT_EQ(keys_of(decode_all(bytes)), (std::vector<uint16_t>{0x011B, 0x1A5B, 0x1E41}));
}

TEST(KeyDecoding, EscapeSequenceWithinTheTimeIsOneKey) {
    EXPECT_EQ(keys_of("\x1b[A\x1b[B"), (std::vector<uint16_t>{0x4800, 0x5000}));
}

// Esc directly before a printable character means Alt, as in "\x1bx", but a control byte has no
// such reading, so both keys are kept. In the second script the second Esc still begins its own
// sequence, and Up stays whole.
TEST(KeyDecoding, EscThenAControlKeyAtOnceGivesBothKeys) {
    EXPECT_EQ(keys_of("\x1b\x03"), (std::vector<uint16_t>{0x011B, 0x2E03}));
    EXPECT_EQ(keys_of("\x1b\x1b[A"), (std::vector<uint16_t>{0x011B, 0x4800}));
}

TEST(KeyDecoding, SequenceCutOffIsDroppedAndTheNextKeyComes) {
    ScriptedBytes bytes;
    // Once "[" has followed the Esc in time, the pause drops all four bytes, and not even an Esc
    // key is left.
    bytes.add("\x1b[1;");
    bytes.add("q");
    EXPECT_EQ(keys_of(decode_all(bytes)), std::vector<uint16_t>{0x1071});
}

TEST(KeyDecoding, EverySequenceCutOffByAPauseLeavesTheNextKey) {
    // An old-style mouse report takes three raw bytes of any value: one that
    // has not come within the time ends it as surely as a cut CSI.
    for (const char* cut : {"\x1b[M", "\x1b[M ", "\x1b[M !", "\x1b[<0;1", "\x1bO", "\x1b[1;"}) {
        ScriptedBytes bytes;
        bytes.add(cut);
        bytes.add("q");
        // The message skips the Esc byte, so that a terminal showing the failure does not act on
        // the sequence.
        EXPECT_EQ(keys_of(decode_all(bytes)), std::vector<uint16_t>{0x1071}) << cut + 1;
    }
}

TEST(KeyDecoding, UnknownSequenceIsDropped) {
    // The sequence is complete but 99 names no key. It has to be consumed through its "~", so that
    // "a" is the only key that comes out.
    EXPECT_EQ(keys_of("\x1b[99~a"), std::vector<uint16_t>{0x1E61});
}

TEST(KeyDecoding, CtrlLettersKeepTheirLetterKey) {
    // Ctrl+A to Ctrl+Z other than Backspace, Tab, Ctrl+Enter and Enter.
    EXPECT_EQ(keys_of("\x01\x1a"), (std::vector<uint16_t>{0x1E01, 0x2C1A}));
    ScriptedBytes bytes("\x03");
    auto events = decode_all(bytes);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].key.scan, 0x2E);
    // The mask leaves other shift bits out of the comparison.
    EXPECT_EQ(events[0].key.shift & kShiftCtrl, kShiftCtrl);
}

// With plain set, an Esc sequence is not put together: Esc, "[" and "A" come as three keys. The
// newline gives 0x1C0D, where normal decoding gives 0x1C0A for Ctrl+Enter.
TEST(KeyDecoding, PlainBytesAreOneKeyEachAndNewlineIsEnter) {
    ScriptedBytes bytes("y\n\x1b[A");
    EXPECT_EQ(keys_of(decode_all(bytes, true)),
              (std::vector<uint16_t>{0x1579, 0x1C0D, 0x011B, 0x1A5B, 0x1E41}));
}

struct MouseCase {
    const char* name;
    const char* bytes;
    MouseReport::Action action;
    // Row and column count from 0, while the reports count from 1 and send the column first:
    // "11;6" is row 5, column 10. Button 3 stands for no button.
    int button, row, column;
};

void PrintTo(const MouseCase& c, std::ostream* out) {
    *out << c.name;
}

// In the SGR form a final "M" is a press and "m" a release, and 32 added to the button marks
// motion, so 35 is motion with button 3. The X10 form sends each value as a byte with 32 added:
// "+" is 43, hence 11, hence column 10. Its release does not tell which button was let go.
const MouseCase kMouseCases[] = {
    {"SGR left press", "\x1b[<0;11;6M", MouseReport::kPress, 0, 5, 10},
    {"SGR right release", "\x1b[<2;80;25m", MouseReport::kRelease, 2, 24, 79},
    {"SGR motion with no button", "\x1b[<35;1;1M", MouseReport::kMotion, 3, 0, 0},
    {"SGR drag with left", "\x1b[<32;5;3M", MouseReport::kMotion, 0, 2, 4},
    // A parameter of 0 is the default, 1: the top row, the first column.
    {"SGR zero coordinates", "\x1b[<0;0;0M", MouseReport::kPress, 0, 0, 0},
    {"SGR zero column only", "\x1b[<0;0;7m", MouseReport::kRelease, 0, 6, 0},
    {"X10 left press", "\x1b[M +&", MouseReport::kPress, 0, 5, 10},
    {"X10 release", "\x1b[M#+&", MouseReport::kRelease, 3, 5, 10},
};

class MouseDecoding : public ::testing::TestWithParam<MouseCase> {};

TEST_P(MouseDecoding, GivesTheCellAndButton) {
    const MouseCase& c = GetParam();
    ScriptedBytes bytes(c.bytes);
    auto events = decode_all(bytes);
    // Has to stop the test here, since the lines below read events[0]. More than one event would
    // mean that bytes of the report leaked out as keys.
    ASSERT_EQ(events.size(), 1u) << c.name;
    ASSERT_EQ(events[0].kind, InputEvent::kMouse) << c.name;
    EXPECT_EQ(events[0].mouse.action, c.action) << c.name;
    EXPECT_EQ(events[0].mouse.button, c.button) << c.name;
    EXPECT_EQ(events[0].mouse.row, c.row) << c.name;
    EXPECT_EQ(events[0].mouse.column, c.column) << c.name;
}

// These case names hold blanks, so no name function is given and gtest numbers the tests. PrintTo
// still shows the name.
INSTANTIATE_TEST_SUITE_P(Reports, MouseDecoding, ::testing::ValuesIn(kMouseCases));

}  // namespace
}  // namespace zobrik
