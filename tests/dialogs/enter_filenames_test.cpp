// The Enter Filenames dialog: the box, the words it hands back, its endings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/dialog_fixture.h"
#include "dialogs/enter_filenames.h"
#include "run/options.h"

namespace zobrik::test {
namespace {

using Words = std::vector<std::string>;

// Blanks and tabs are both separators: a run of them counts as one gap, and a gap at either end of
// the line starts no empty word.
TEST(EnteredWords, CutAtBlanksAndTabsTenAtMost) {
    EXPECT_EQ(entered_words("*.cap -s"), (Words{"*.cap", "-s"}));
    EXPECT_EQ(entered_words("  a\t\tb  "), (Words{"a", "b"}));
    EXPECT_EQ(entered_words(" \t "), Words{});
    EXPECT_EQ(entered_words("1 2 3 4 5 6 7 8 9 10 11 12"),
              (Words{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
}

class EnterFilenames : public DialogTest {
  protected:
    // The cells last sent to the display: the box as it stood at the last
    // wait for a key.
    std::string shown(int row, int column, int count) {
        // The low byte of a cell is its character and the high byte its colours, so the mask below
        // leaves the character alone.
        std::string text;
        for (int c = column; c < column + count; ++c)
            text += static_cast<char>(screen().shown_cell(row, c) & 0xFF);
        return text;
    }
    // The program's name stands first, as in argv. The dialog appends the entered words and
    // answers the new size, so two words give 3.
    Words arguments_{"zobrik"};
};

TEST_F(EnterFilenames, TheBoxShowsTheUsageAndTakesTheLineAsTyped) {
    fill_pattern();
    screen().type("*.cap -s");
    screen().type("\r");
    EXPECT_EQ(enter_filenames(ui(), kUsageText, arguments_), 3);
    EXPECT_EQ(arguments_, (Words{"zobrik", "*.cap", "-s"}));
    // Fifteen lines of usage text (the last line end starts none): the box
    // at row 1 with 21 rows inside, the banner line above it untouched.
    std::string banner_row;
    for (int column = 0; column < 80; ++column)
        banner_row += static_cast<char>(pattern_cell(0, column) & 0xFF);
    EXPECT_EQ(shown(0, 0, 80), banner_row);
    // These are the left corners of a double frame: rows 1 and 23 leave rows 2 to 22 between them,
    // the 21 inside.
    EXPECT_EQ(shown(1, 2, 1), "\xC9");
    EXPECT_EQ(shown(23, 2, 1), "\xC8");
    EXPECT_EQ(shown(1, 31, 17), " Enter Filenames ");
    EXPECT_EQ(shown(2, 21, 36), "Clean Up and Word-Wrap Capture Files");
    EXPECT_EQ(shown(4, 3, 36), "  Usage:  ZOBRIK [options] file1 ...");
    EXPECT_EQ(shown(16, 3, 11), "  file1 ...");
    EXPECT_EQ(shown(20, 5, 37), "Enter up to 10 file names or options:");
    EXPECT_EQ(shown(21, 5, 9), "*.cap -s ");
    // The working screen holds the pattern again while shown() still reads the box, so the rows
    // above can be checked after the dialog has gone.
    EXPECT_TRUE(cells_off_pattern().empty());
    EXPECT_TRUE(keyboard().break_checks_enabled());
    EXPECT_EQ(ui().dialog.window, nullptr);
}

TEST_F(EnterFilenames, TwelveWordsGiveTen) {
    screen().type("a b c d e f g h i j k l\r");
    // The name and ten words make 11; k and l are dropped.
    EXPECT_EQ(enter_filenames(ui(), kUsageText, arguments_), 11);
    EXPECT_EQ(arguments_.back(), "j");
}

TEST_F(EnterFilenames, TheFieldHoldsSeventyTwoCharacters) {
    // The first 72 fill the field, and the three left over each overwrite its last cell.
    screen().type(std::string(75, 'x') + "\r");
    enter_filenames(ui(), kUsageText, arguments_);
    EXPECT_EQ(arguments_[1], std::string(71, 'x') + "x") << "the last one overwritten in place";
    EXPECT_EQ(arguments_[1].size(), 72u);
}

TEST_F(EnterFilenames, CtrlCIsIgnoredAndOpensNoDialog) {
    static int dialogs = 0;
    dialogs = 0;
    on_break_dialog([&] { ++dialogs; });
    screen().type("a\x03");
    // A look that finds no key gives the wait a chance to run its break check, where a request
    // left by Ctrl-C would be noticed.
    screen().pause();
    screen().type("b\r");
    enter_filenames(ui(), kUsageText, arguments_);
    EXPECT_EQ(arguments_, (Words{"zobrik", "ab"}));
    keyboard().check_break();
    EXPECT_EQ(dialogs, 0);
}

TEST_F(EnterFilenames, NothingEnteredAnswersNoneAndKeepsTheArguments) {
    // In turn: Enter alone, blanks only, a line emptied by Esc, and input that ends without a key.
    // The answer is 0, not the 1 that the remaining name would count for.
    for (const char* keys : {"\r", "   \r", "abc\x1b\r", ""}) {
        screen().type(keys);
        EXPECT_EQ(enter_filenames(ui(), kUsageText, arguments_), 0) << keys;
        EXPECT_EQ(arguments_, (Words{"zobrik"})) << keys;
        EXPECT_TRUE(keyboard().break_checks_enabled());
    }
}

class EnterFilenamesWithoutABox : public ConsoleDialogTest {};

// Without a box the dialog waits for no line: it adds "-?" itself and answers 2.
TEST_F(EnterFilenamesWithoutABox, AsksForTheUsageText) {
    Words arguments{"zobrik"};
    EXPECT_EQ(enter_filenames(ui(), kUsageText, arguments), 2);
    EXPECT_EQ(arguments, (Words{"zobrik", "-?"}));
}

}  // namespace
}  // namespace zobrik::test
