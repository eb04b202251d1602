// The Too Long Line dialog and the new array size.
#include <gtest/gtest.h>

#include <string>

#include "config/settings.h"
#include "dialogs/dialog_fixture.h"
#include "dialogs/too_long_line.h"
#include "text/engine.h"

namespace zobrik::test {
namespace {

TEST(NewArraySize, TheNumberWhenLargerElseThirtyTwoMore) {
    struct Case {
        const char* typed;
        uint16_t size, result;
    };
    for (const Case& c :
         {Case{"2000", 1024, 2000}, Case{"0", 1024, 1056}, Case{"", 1024, 1056},
          Case{"1050", 1024, 1056}, Case{"  +2000xyz", 1024, 2000}, Case{"-5", 1024, 65531},
          Case{"70000", 1024, 4464}, Case{"", 65520, 65535}})
        EXPECT_EQ(new_array_size(c.typed, c.size), c.result) << c.typed << " " << c.size;
}

class TooLongLine : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        reset_settings();
    }
    void TearDown() override {
        reset_settings();
        DialogTest::TearDown();
    }
    std::string shown(int row, int column, int count) {
        std::string text;
        for (int c = column; c < column + count; ++c)
            text += static_cast<char>(screen().shown_cell(row, c) & 0xFF);
        return text;
    }
};

TEST_F(TooLongLine, TheBoxExplainsAndOffersThreeAnswers) {
    fill_pattern();
    arm_snapshot();
    screen().type("k");
    EXPECT_EQ(too_long_line_dialog("BIG.TXT"), kTooLongSkip);
    const Snapshot& shot = last_snapshot();
    EXPECT_EQ(shot.text(6, 34, 15), " Too Long Line ");
    EXPECT_EQ(shot.text(8, 17, 49), "Line length in BIG.TXT is longer than array size!");
    EXPECT_EQ(shot.text(11, 7, 28), " section of ZOBRIK.INI where");
    EXPECT_NE(shot.rows[11].find("greater than 1024."), std::string::npos);
    EXPECT_EQ(shot.text(16, 19, 4), "Stop");
    EXPECT_EQ(shot.text(16, 37, 9), "sKip file");
    EXPECT_EQ(shot.text(16, 55, 13), "Increase size");
    EXPECT_TRUE(cells_off_pattern().empty());
    EXPECT_EQ(settings.ArraySize, 1024);
}

TEST_F(TooLongLine, StopAndTheEndOfTheInput) {
    screen().type("s");
    EXPECT_EQ(too_long_line_dialog("BIG.TXT"), kTooLongStop);
    EXPECT_EQ(too_long_line_dialog("BIG.TXT"), kTooLongStop);
}

TEST_F(TooLongLine, IncreaseSizeTakesTheNewSizeAndAsksForTheFileAgain) {
    fill_pattern();
    screen().type("i");
    screen().type("\x1b");  // Esc, on its own: followed at once by a digit it would be Alt
    screen().type("2000\r");
    EXPECT_EQ(too_long_line_dialog("BIG.TXT"), kTooLongIncrease);
    EXPECT_EQ(settings.ArraySize, 2000);
    EXPECT_EQ(break_check_enabled, 1);
    // The small box as last shown, before the size was typed: the prompt,
    // the field holding the current size, the shadow.
    EXPECT_EQ(shown(11, 29, 16), "Enter new size: ");
    EXPECT_EQ(shown(11, 45, 6), "1024  ");
    EXPECT_EQ(screen().shown_cell(13, 40) >> 8, 0x06);
    EXPECT_EQ(screen().shown_cell(12, 53) >> 8, 0x06);
    EXPECT_TRUE(cells_off_pattern().empty());
}

TEST_F(TooLongLine, NothingEnteredStillEnlargesByThirtyTwo) {
    screen().type("i");
    screen().type("\x1b\r");
    EXPECT_EQ(too_long_line_dialog("BIG.TXT"), kTooLongIncrease);
    EXPECT_EQ(settings.ArraySize, 1056);
}

class TooLongLineOnConsole : public ConsoleDialogTest {
  protected:
    void SetUp() override {
        ConsoleDialogTest::SetUp();
        reset_settings();
    }
    void TearDown() override {
        reset_settings();
        ConsoleDialogTest::TearDown();
    }
};

TEST_F(TooLongLineOnConsole, AsksOnTheBareScreen) {
    screen().type("i3000\r");
    EXPECT_EQ(too_long_line_dialog("BIG.TXT"), kTooLongIncrease);
    EXPECT_EQ(settings.ArraySize, 3000);
    EXPECT_NE(screen().console_text().find(
                  " Too Long Line \nLine length in BIG.TXT is longer than array size!\n\nSelect: "
                  "Stop, sKip file, Increase size? i\nEnter new size: 3000"),
              std::string::npos)
        << screen().console_text();
    EXPECT_EQ(too_long_line_dialog("BIG.TXT"), kTooLongStop) << "the end of the input";
}

}  // namespace
}  // namespace zobrik::test
