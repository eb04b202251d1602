// The field editor on the headless screen: typed keys, the text it hands
// back, the cells and the cursor.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/dialog_fixture.h"
#include "screen/field_editor.h"
#include "screen/keyboard.h"
#include "screen/video.h"

namespace zobrik::test {
namespace {

// Keys are typed as the escape sequences an xterm-style terminal sends, so these tests also pass
// through the keyboard's decoding.
constexpr const char* kHome = "\x1b[H";
constexpr const char* kEnd = "\x1b[F";
constexpr const char* kLeft = "\x1b[D";
constexpr const char* kRight = "\x1b[C";
constexpr const char* kIns = "\x1b[2~";
constexpr const char* kDel = "\x1b[3~";
// The 5 after the semicolon is the terminal's code for a held Ctrl.
constexpr const char* kCtrlLeft = "\x1b[1;5D";
constexpr const char* kCtrlRight = "\x1b[1;5C";

// Away from the screen's corner, so that a field drawn without regard to the cursor would show in
// the wrong place.
constexpr int kRow = 5, kColumn = 10;  // the field's origin

struct EditCase {
    const char* name;
    int16_t length;
    const char* start;  // null: start empty
    // Nonzero turns typed letters into capitals.
    int16_t upper;
    std::string keys;
    const char* result;
    int16_t key;  // the key that ended the editing
};

class FieldEditor : public DialogTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(FieldEditor, EditsAndHandsBackTheText) {
    const EditCase& c = GetParam();
    // The field has no position argument: it starts where the cursor stands, so the cursor must be
    // set before the call.
    video().set_cursor(kRow, kColumn);
    // A case that starts empty still gets a filled buffer, together with the flag 1 in the call
    // below; if the flag were ignored, "leftover" would show up in the result.
    std::string text = c.start ? c.start : "leftover";
    screen().type(c.keys);
    EXPECT_EQ(edit_field(video(), keyboard(), c.length, text, c.start ? 0 : 1, c.upper), c.key);
    EXPECT_EQ(text, c.result);
}

// Typing overwrites unless Ins was pressed. In a full field the cursor rests on the last
// character: with length 3, "abcd" puts d over c and gives ABD, and Del after End removes that
// character. Ctrl-Left from the end of C:\TEXT\LOGS lands on the L, which X replaces. A blank
// added by Right at the end counts only once something is typed after it. Input that ends without
// a closing key answers as Enter but drops the text, the starting one too.
INSTANTIATE_TEST_SUITE_P(
    Keys, FieldEditor,
    ::testing::Values(
        EditCase{"OverwriteTheFirstDigit", 6, "512", 0, "7\r", "712", kKeyEnter},
        EditCase{"EnterAtOnceLeavesTheText", 6, "512", 0, "\r", "512", kKeyEnter},
        EditCase{"EscThenEnterEmptiesIt", 6, "512", 0, "\x1b\r", "", kKeyEnter},
        EditCase{"StartEmptyClearsTheBuffer", 6, nullptr, 0, "\t", "", kKeyTab},
        EditCase{"AFullFieldOverwritesItsLastCharacter", 3, nullptr, 1, "abcd\r", "ABD", kKeyEnter},
        EditCase{"InsertModeMakesRoom", 6, "ace", 0, std::string(kRight) + kIns + "b\r", "abce",
                 kKeyEnter},
        EditCase{"InsertModeRefusesCharactersInAFullField", 3, "abc", 0,
                 std::string(kIns) + "x" + kEnd + "y\r", "abc", kKeyEnter},
        EditCase{"CtrlLeftStopsAfterABackslash", 20, "C:\\TEXT\\LOGS", 0,
                 std::string(kEnd) + kCtrlLeft + "X\r", "C:\\TEXT\\XOGS", kKeyEnter},
        EditCase{"CtrlLeftStopsAfterASlash", 20, "/text/logs", 0,
                 std::string(kEnd) + kCtrlLeft + "X\r", "/text/Xogs", kKeyEnter},
        EditCase{"CtrlLeftOverBlanksToTheWordBefore", 20, "one  two", 0,
                 std::string(kEnd) + kCtrlLeft + kCtrlLeft + "X\r", "Xne  two", kKeyEnter},
        EditCase{"CtrlRightGoesPastTheNextBlank", 20, "one two", 0, std::string(kCtrlRight) + "X\r",
                 "one Xwo", kKeyEnter},
        EditCase{"RightAtTheEndAddsABlankButNoChange", 6, "ab", 0,
                 std::string(kEnd) + kRight + "\r", "ab", kKeyEnter},
        EditCase{"RightAtTheEndThenAWordStandsAfterTheBlank", 6, "ab", 0,
                 std::string(kEnd) + kRight + "c\r", "ab c", kKeyEnter},
        EditCase{"BackspaceDeletesBeforeTheCursor", 10, "abcd", 0,
                 std::string(kEnd) + kLeft + "\b\r", "abd", kKeyEnter},
        EditCase{"DelDeletesUnderTheCursor", 10, "abcd", 0, std::string(kRight) + kDel + "\r",
                 "acd", kKeyEnter},
        EditCase{"DelOnAFullFieldTakesTheLastCharacter", 3, "abc", 0,
                 std::string(kEnd) + kDel + "\r", "ab", kKeyEnter},
        EditCase{"UpperCaseTurnsLettersOnly", 10, nullptr, 1, "*.txt\r", "*.TXT", kKeyEnter},
        EditCase{"CtrlCIsIgnored", 10, nullptr, 0, "a\x03\x1b[11~b\r", "ab", kKeyEnter},
        EditCase{"UpEndsTheEditingToo", 10, nullptr, 0, "ab\x1b[A", "ab", kKeyUp},
        EditCase{"TheEndOfTheInputLeavesItEmpty", 6, "512", 0, "7", "", kKeyEnter}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// What the field shows, and where the cursor stands, just before the key
// that ends the editing (neither changes after it).
struct CellCase {
    const char* name;
    int16_t length;
    const char* start;
    std::string keys;  // followed by Enter
    // Padded with blanks to the whole length, as the cells behind the text are compared too.
    const char* shown;
    int cursor;  // column from the origin
};

class FieldCells : public DialogTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(FieldCells, ShowTheTextAndTheCursor) {
    const CellCase& c = GetParam();
    // The pattern gives the cells known characters and colours, so both a changed colour and a
    // write past the field can be told.
    fill_pattern();
    video().set_cursor(kRow, kColumn);
    std::string text = c.start;
    // Enter changes neither the cells nor the cursor, so what is left after the call is what the
    // keys before it made.
    screen().type(c.keys + "\r");
    edit_field(video(), keyboard(), c.length, text, 0, 0);
    EXPECT_EQ(screen().row_text(kRow, kColumn, c.length), c.shown);
    EXPECT_EQ(screen().cursor_row(), kRow);
    EXPECT_EQ(screen().cursor_column(), kColumn + c.cursor);
    // The field keeps the colours that were on the screen.
    for (int column = kColumn; column < kColumn + c.length; ++column)
        EXPECT_EQ(video_cell(kRow, column) >> 8, pattern_cell(kRow, column) >> 8) << column;
    // The whole cell is compared here, character and colours, as the field may touch neither.
    EXPECT_EQ(video_cell(kRow, kColumn + c.length), pattern_cell(kRow, kColumn + c.length))
        << "nothing beyond the field";
}

// The cursor may stand one past the text, but not past the field: "abc" in three cells leaves it
// at 2, not 3. With "ab" in six cells, End goes to 2 and Right adds a blank and goes to 3. In
// "ace", Right, Ins and b put the b at 1, move "ce" along and leave the cursor at 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldCells,
    ::testing::Values(CellCase{"TheStartingTextWithTheCursorOnItsFirst", 6, "512", "", "512   ", 0},
                      CellCase{"OverwritingMovesOn", 6, "512", "7", "712   ", 1},
                      CellCase{"AFullFieldRestsOnItsLastCell", 3, "", "abc", "abc", 2},
                      CellCase{"AndStaysThereWhenOverwritten", 3, "", "abcd", "abd", 2},
                      CellCase{"RightAtTheEndStandsAfterTheBlank", 6, "ab", "\x1b[F\x1b[C",
                               "ab    ", 3},
                      CellCase{"EscBlanksTheField", 6, "512", "\x1b", "      ", 0},
                      CellCase{"BackspaceBlanksTheFreedCell", 6, "abcd", "\x1b[F\b", "abc   ", 3},
                      CellCase{"InsertShiftsTheRest", 6, "ace", "\x1b[C\x1b[2~b", "abce  ", 2}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace zobrik::test
