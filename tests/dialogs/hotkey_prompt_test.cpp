// The questions on the bare screen: ask_choice and the console field.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/dialog_fixture.h"
#include "screen/hotkey_prompt.h"
#include "screen/keyboard.h"

namespace zobrik::test {
namespace {

// The capital in each label is its hotkey, hence "sKip file" for K; the letters passed to
// ask_choice stand in the same order as the buttons.
const Button kInFile[] = {
    {"Resume", 13, 6, 3, 1, 3},
    {"Stop", 13, 6, 21, 2, 0},
    {"sKip file", 13, 6, 39, 3, 1},
    {"Finish & stop", 13, 6, 57, 0, 2},
};
const std::string kTitleLine = std::string(16, ' ') + " User Interrupt \n";
// Built from the labels in button order, 48 characters with the blank after the question mark.
const std::string kPromptLine = "Select: Resume, Stop, sKip file, Finish & stop? ";

class AskChoice : public ConsoleDialogTest {
  protected:
    // The answer is an index into the buttons: K, the third letter of "RSKF", gives 2. The default
    // stop answer, 1, is the Stop button.
    int16_t ask(int16_t stop_answer = 1) {
        return ask_choice(video(), keyboard(), kInFile, 4, " User Interrupt ", "Stop the program?",
                          "RSKF", stop_answer);
    }
};

TEST_F(AskChoice, TakesTheHotkeyInEitherCase) {
    for (auto [keys, answer] :
         {std::pair{"k", 2}, std::pair{"K", 2}, std::pair{"f", 3}, std::pair{"R", 0}}) {
        screen().type(keys);
        EXPECT_EQ(ask(), answer) << keys;
    }
}

TEST_F(AskChoice, PrintsTheQuestionAndEchoesTheKey) {
    screen().type("s");
    EXPECT_EQ(ask(), 1);
    // The key is echoed as it was typed, in lower case, and a newline closes the prompt line.
    EXPECT_EQ(screen().console_text(),
              "\n" + kTitleLine + "Stop the program?\n\n" + kPromptLine + "s\n");
    // Green on black; the prompt line stands two rows below the question.
    EXPECT_EQ(screen().attribute_at(1, 17), 0x02);
    EXPECT_EQ(screen().row_text(4, 0, 48), kPromptLine);
}

TEST_F(AskChoice, OtherKeysAskAgainOnTheNextLine) {
    // Enter, Esc, a digit and an arrow are no answers.
    screen().type("\r");
    screen().type("\x1b");
    screen().type("5\x1b[A");
    screen().type("s");
    EXPECT_EQ(ask(), 1);
    const std::string& text = screen().console_text();
    std::size_t prompts = 0;
    for (std::size_t at = text.find("Select: "); at != std::string::npos;
         at = text.find("Select: ", at + 1))
        ++prompts;
    // Four refused keys and the accepted one make five prompts.
    EXPECT_EQ(prompts, 5u) << text;
    // The digit is echoed before the prompt is repeated; the arrow has no character to echo, so
    // its line ends right after the prompt.
    EXPECT_NE(text.find(kPromptLine + "5\n" + kPromptLine + "\n" + kPromptLine + "s\n"),
              std::string::npos)
        << text;
}

TEST_F(AskChoice, AtTheEndOfTheInputTakesTheStoppingAnswer) {
    // No key is typed. 3 differs from the default, which shows that the answer comes from the
    // argument.
    EXPECT_EQ(ask(3), 3);
    EXPECT_EQ(screen().console_text(),
              "\n" + kTitleLine + "Stop the program?\n\n" + kPromptLine + "\n");
}

TEST_F(AskChoice, AStopSignalTakesTheStoppingAnswer) {
    // The request is raised before the question is asked and wins over the waiting "r", which
    // would have answered 0. The fixture clears it afterwards, so it does not reach the next test.
    raise_stop_request();
    screen().type("r");
    EXPECT_EQ(ask(1), 1);
}

TEST_F(AskChoice, CtrlCAtThePromptOpensTheInterruptDialogAtTheNextWait) {
    static int dialogs = 0;
    dialogs = 0;
    on_break_dialog([&] { ++dialogs; });
    // Ctrl-C is no answer and only raises a request. The handler runs at the next look that finds
    // no key, after which the prompt goes on and takes the "r".
    screen().type("\x03");
    screen().pause();  // the prompt finds no key before the next one
    screen().type("r");
    EXPECT_EQ(ask(), 0);
    EXPECT_EQ(dialogs, 1);
}

TEST_F(AskChoice, ALongQuestionIsBrokenAtTheScreenWidth) {
    // "File " and 75 of the letters fill the 80 columns; the other 25 start the next line.
    const std::string text = "File " + std::string(100, 'n') + " of set {*.TXT}";
    const Button two[] = {{"Yes", 12, 8, 5, 5, 2}, {"No", 12, 12, 5, 0, 4}};
    screen().type("y");
    EXPECT_EQ(
        ask_choice(video(), keyboard(), two, 2, " Process Alternatives ", text.c_str(), "YN", 1),
        0);
    EXPECT_NE(screen().console_text().find("File " + std::string(75, 'n') + "\n" +
                                           std::string(25, 'n') + " of set {*.TXT}\n"),
              std::string::npos)
        << screen().console_text();
}

class ConsoleField : public ConsoleDialogTest {};

TEST_F(ConsoleField, TakesTheLineUpToEnter) {
    std::string text = "old";
    // The first typed character replaces "old" as a whole, unlike edit_field, which overwrites it
    // cell by cell; the backspace then takes the b away.
    screen().type("ab\bc\r");
    EXPECT_EQ(read_console_field(video(), keyboard(), 72, text, 0), kKeyEnter);
    EXPECT_EQ(text, "ac");
}

// The typed line ends with a newline alone, whether Enter or the end of the
// input ends it; the cursor stands at the start of the next row.
TEST_F(ConsoleField, TheLineEndsWithANewlineAlone) {
    for (const char* typed : {"ab\r", "ab"}) {
        SCOPED_TRACE(typed);
        // Emptied on each round, so that the checks see only this round's output.
        screen().clear_console_text();
        video().set_cursor(3, 0);
        video().put_string("Size: ", 7, 0);
        screen().type(typed);
        std::string text;
        read_console_field(video(), keyboard(), 72, text, 0);
        EXPECT_EQ(screen().console_text().find('\r'), std::string::npos) << screen().console_text();
        EXPECT_EQ(screen().console_text().back(), '\n');
        EXPECT_EQ(screen().cursor_row(), 4);
        EXPECT_EQ(screen().cursor_column(), 0);
    }
}

TEST_F(ConsoleField, EnterAloneKeepsTheTextAndEscEmptiesIt) {
    std::string text = "old";
    screen().type("\r");
    read_console_field(video(), keyboard(), 72, text, 0);
    EXPECT_EQ(text, "old");
    // The second call starts with "old" still in the buffer, and Esc discards it along with the
    // typed "xy".
    screen().type("xy\x1b");
    screen().type("\r");
    read_console_field(video(), keyboard(), 72, text, 0);
    EXPECT_EQ(text, "");
}

TEST_F(ConsoleField, KeepsToItsLengthAndUpperCase) {
    std::string text;
    // Characters beyond the length are refused: g and h are lost, while edit_field would have put
    // them over the last cell.
    screen().type("abcdefgh\r");
    read_console_field(video(), keyboard(), 6, text, 1);
    EXPECT_EQ(text, "ABCDEF");
}

TEST_F(ConsoleField, AtTheEndOfTheInputComesBackEmpty) {
    std::string text = "old";
    screen().type("abc");
    // The end of the input answers as Enter does, but neither the typed "abc" nor the old text is
    // kept.
    EXPECT_EQ(read_console_field(video(), keyboard(), 72, text, 0), kKeyEnter);
    EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace zobrik::test
