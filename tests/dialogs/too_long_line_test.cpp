// The Too Long Line dialog and the new array size.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/dialog_fixture.h"
#include "dialogs/too_long_line.h"

namespace zobrik::test {
namespace {

// The result is the larger of the typed number and the current size plus 32. So 1050 is refused
// although it exceeds 1024, because 1024 + 32 = 1056 is larger still.
TEST(NewArraySize, TheNumberWhenLargerElseThirtyTwoMore) {
    struct Case {
        const char* typed;
        uint16_t size, result;
    };
    // Leading blanks and a plus sign are accepted, and reading stops at the first character that
    // is no digit. The number is cut to 16 bits: -5 becomes 65536 - 5 = 65531, and 70000 becomes
    // 70000 - 65536 = 4464. The enlarged size does not wrap: 65520 + 32 would be 65552 and is held
    // at 65535.
    for (const Case& c :
         {Case{"2000", 1024, 2000}, Case{"0", 1024, 1056}, Case{"", 1024, 1056},
          Case{"1050", 1024, 1056}, Case{"  +2000xyz", 1024, 2000}, Case{"-5", 1024, 65531},
          Case{"70000", 1024, 4464}, Case{"", 65520, 65535}})
        EXPECT_EQ(new_array_size(c.typed, c.size), c.result) << c.typed << " " << c.size;
}

class TooLongLine : public DialogTest {
  protected:
    // The dialog writes the new size back into array_size_, so tests check the member after the
    // call as well as the answer.
    int ask() { return too_long_line_dialog(ui(), "BIG.TXT", array_size_); }
    uint16_t array_size_ = 1024;
    std::string shown(int row, int column, int count) {
        std::string text;
        for (int c = column; c < column + count; ++c)
            text += static_cast<char>(screen().shown_cell(row, c) & 0xFF);
        return text;
    }
};

TEST_F(TooLongLine, TheBoxExplainsAndOffersThreeAnswers) {
    // A known background lets cells_off_pattern() find any cell the dialog fails to put back when
    // it closes.
    fill_pattern();
    // The box is gone once ask() returns, so its text is read from a snapshot taken while it was
    // up.
    arm_snapshot();
    screen().type("k");
    EXPECT_EQ(ask(), kTooLongLineSkip);
    const Snapshot& shot = last_snapshot();
    EXPECT_EQ(shot.text(6, 34, 15), " Too Long Line ");
    EXPECT_EQ(shot.text(8, 17, 49), "Line length in BIG.TXT is longer than array size!");
    EXPECT_EQ(shot.text(11, 7, 28), " section of ZOBRIK.INI where");
    EXPECT_NE(shot.rows[11].find("greater than 1024."), std::string::npos);
    EXPECT_EQ(shot.text(16, 19, 4), "Stop");
    EXPECT_EQ(shot.text(16, 37, 9), "sKip file");
    EXPECT_EQ(shot.text(16, 55, 13), "Increase size");
    EXPECT_TRUE(cells_off_pattern().empty());
    // Skipping the file must leave the size alone.
    EXPECT_EQ(array_size_, 1024);
}

// A long name keeps its end in the first line, and no other line is lost.
TEST_F(TooLongLine, ALongNameIsShortenedInTheMiddle) {
    // 192 + 8 = 200 characters, far wider than the box.
    const std::string name = std::string(192, 'n') + "-END.TXT";
    arm_snapshot();
    screen().type("k");
    EXPECT_EQ(too_long_line_dialog(ui(), name, array_size_), kTooLongLineSkip);
    const Snapshot& shot = last_snapshot();
    // The name is cut to 20 characters: the first 8, three dots and the last 9. The line is then
    // 15 + 20 + 27 = 62 characters, filling columns 14 to 75, right up to the frame in column 76.
    EXPECT_EQ(shot.text(8, 14, 62),
              "Line length in nnnnnnnn...n-END.TXT is longer than array size!");
    EXPECT_EQ(static_cast<uint8_t>(shot.text(8, 76, 1)[0]), 0xBA) << "the frame stands";
    EXPECT_NE(shot.rows[10].find("Later, increase size"), std::string::npos) << shot.rows[10];
    EXPECT_NE(shot.rows[11].find("greater than 1024."), std::string::npos) << shot.rows[11];
    EXPECT_NE(shot.rows[13].find("For now, choose one the following options:"), std::string::npos)
        << shot.rows[13];
    EXPECT_EQ(shot.text(16, 37, 9), "sKip file");
}

TEST_F(TooLongLine, StopAndTheEndOfTheInput) {
    screen().type("s");
    EXPECT_EQ(ask(), kTooLongLineStop);
    // The only key went to the first call. With no input left the dialog must answer Stop, not
    // wait or ask again.
    EXPECT_EQ(ask(), kTooLongLineStop);
}

TEST_F(TooLongLine, IncreaseSizeTakesTheNewSizeAndAsksForTheFileAgain) {
    fill_pattern();
    screen().type("i");
    screen().type("\x1b");  // Esc, on its own: followed at once by a digit it would be Alt
    screen().type("2000\r");
    EXPECT_EQ(ask(), kTooLongLineIncrease);
    EXPECT_EQ(array_size_, 2000);
    EXPECT_TRUE(keyboard().break_checks_enabled());
    // The small box as last shown, before the size was typed: the prompt,
    // the field holding the current size, the shadow.
    EXPECT_EQ(shown(11, 29, 16), "Enter new size: ");
    // The field starts with the current size, padded here to six columns. Esc has to clear it
    // before 2000 is typed.
    EXPECT_EQ(shown(11, 45, 6), "1024  ");
    // The high byte is the attribute: 0x06, brown on black, marks the shadow below the box, and
    // the next check the one to its right.
    EXPECT_EQ(screen().shown_cell(13, 40) >> 8, 0x06);
    EXPECT_EQ(screen().shown_cell(12, 53) >> 8, 0x06);
    EXPECT_TRUE(cells_off_pattern().empty());
}

TEST_F(TooLongLine, NothingEnteredStillEnlargesByThirtyTwo) {
    screen().type("i");
    // Esc clears the 1024 and Enter submits an empty field, so the size becomes 1024 + 32 = 1056.
    screen().type("\x1b\r");
    EXPECT_EQ(ask(), kTooLongLineIncrease);
    EXPECT_EQ(array_size_, 1056);
}

class TooLongLineOnConsole : public ConsoleDialogTest {
  protected:
    int ask() { return too_long_line_dialog(ui(), "BIG.TXT", array_size_); }
    uint16_t array_size_ = 1024;
};

TEST_F(TooLongLineOnConsole, AsksOnTheBareScreen) {
    // No Esc is needed here, unlike in the box: the digits typed after the "i" are the whole
    // reply.
    screen().type("i3000\r");
    EXPECT_EQ(ask(), kTooLongLineIncrease);
    EXPECT_EQ(array_size_, 3000);
    // The answers are part of the expected text, so this also checks that "i" and "3000" are
    // echoed after their prompts.
    EXPECT_NE(screen().console_text().find(
                  " Too Long Line \nLine length in BIG.TXT is longer than array size!\n\nSelect: "
                  "Stop, sKip file, Increase size? i\nEnter new size: 3000"),
              std::string::npos)
        << screen().console_text();
    EXPECT_EQ(ask(), kTooLongLineStop) << "the end of the input";
}

}  // namespace
}  // namespace zobrik::test
