// The dialogs of the settings load: the Missing Initialization File prompt
// and the " Select a BBS " list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/dialog_fixture.h"
#include "dialogs/missing_ini.h"
#include "dialogs/service_list.h"
#include "platform/console_output.h"
#include "support/scoped_temp_dir.h"

namespace zobrik::test {
namespace {

// Each test gets its own temporary directory, so a path in it names an existing file only after
// the test has written one. Tests read the box back through shown().
class MissingIni : public DialogTest {
  protected:
    // Reads count characters of one row, starting at column. A screen cell holds the character in
    // its low byte and the colour attribute above it, so the mask drops the colour.
    std::string shown(int row, int column, int count) {
        std::string text;
        for (int c = column; c < column + count; ++c)
            text += static_cast<char>(screen().shown_cell(row, c) & 0xFF);
        return text;
    }
    ScopedTempDir dir_;
};

TEST_F(MissingIni, EscAndEnterGoOnWithoutAFile) {
    std::string path = dir_.file("ZOBRIK.INI");
    // Esc empties the field, which starts out holding the guessed path, and Enter then submits
    // nothing. That is why path must come back empty and not as the guess.
    screen().type("\x1b\r");
    EXPECT_FALSE(missing_ini_prompt(ui(), path));
    EXPECT_EQ(path, "");
    EXPECT_EQ(shown(9, 25, 29), " Missing Initialization File ");
    EXPECT_EQ(shown(11, 4, 71),
              "Enter full pathname of .INI file or press <Esc> and <Enter> to skip it:");
    // A closed dialog must not leave its window pointer behind in the shared ui state.
    EXPECT_EQ(ui().dialog.window, nullptr);
}

TEST_F(MissingIni, APathThatNamesNoFileComesBackInTheField) {
    write_file(dir_.file("settings.ini"), "[General]\n");
    std::string path = dir_.file("ZOBRIK.INI");
    // Typed over the guess: the directory and "settings" (no such file).
    screen().type("\x1b");
    // Sent apart from the Esc before it, so that Esc and the first character of the path are not
    // read as one key.
    screen().type(dir_.path() + "/settings\r");
    // The pause splits the input into two batches, one for each showing of the box.
    screen().pause();
    // The box again, the path in it: End, and the rest of the name.
    screen().type("\x1b[F.ini\r");
    EXPECT_TRUE(missing_ini_prompt(ui(), path));
    EXPECT_EQ(path, dir_.file("settings.ini")) << "letters kept as typed";
}

TEST_F(MissingIni, AnEntryThatExistsAsksNothing) {
    std::string path = dir_.path();  // a directory counts as found
    EXPECT_TRUE(missing_ini_prompt(ui(), path));
    // An existing entry must return before anything is drawn, so not even one cell may reach the
    // terminal.
    EXPECT_FALSE(screen().showing());
    EXPECT_EQ(screen().cells_sent(), 0);
}

class MissingIniOnConsole : public ConsoleDialogTest {
  protected:
    ScopedTempDir dir_;
};

TEST_F(MissingIniOnConsole, PrintsTheQuestionAndReadsThePath) {
    // An empty file is enough here, because the prompt accepts a path that exists whatever it
    // holds.
    write_file(dir_.file("z.ini"), "");
    std::string path = "/no/such/ZOBRIK.INI";
    std::string output;
    ui().console.capture(&output);
    screen().type(dir_.file("z.ini") + "\r");
    const bool found = missing_ini_prompt(ui(), path);
    // The console holds a pointer to the local string, so the capture is released before the
    // checks and before the string goes out of scope.
    ui().console.capture(nullptr);
    EXPECT_TRUE(found);
    EXPECT_EQ(path, dir_.file("z.ini"));
    // The whole capture is compared, so this also holds that the typed path is not part of it.
    EXPECT_EQ(output,
              "\n\t\t\t Missing Initialization File \n\nEnter full pathname of .INI file or press "
              "<Esc> and <Enter> to skip it:\n");
}

TEST_F(MissingIniOnConsole, TheEndOfTheInputGoesOnWithoutAFile) {
    std::string path = "/no/such/ZOBRIK.INI";
    std::string output;
    ui().console.capture(&output);
    // Nothing was typed, so the first read meets the end of the input. That must end the prompt,
    // not repeat the question.
    const bool found = missing_ini_prompt(ui(), path);
    ui().console.capture(nullptr);
    EXPECT_FALSE(found);
}

const std::vector<std::string> kServices = {"Alpha", "Beta", "Gamma Forum"};

// Replies count from 1 and results from 0, so "2" gives 1. Blanks around a number are ignored and
// names match in either case. With three services, 0 and 4 are out of range and give -1, as do an
// unknown name and an empty reply.
TEST(ServiceReply, ByNumberOrByName) {
    EXPECT_EQ(service_from_reply(kServices, "2"), 1);
    EXPECT_EQ(service_from_reply(kServices, " 3 "), 2);
    EXPECT_EQ(service_from_reply(kServices, "gamma forum"), 2);
    EXPECT_EQ(service_from_reply(kServices, "0"), -1);
    EXPECT_EQ(service_from_reply(kServices, "4"), -1);
    EXPECT_EQ(service_from_reply(kServices, "Delta"), -1);
    EXPECT_EQ(service_from_reply(kServices, ""), -1);
}

class SelectService : public DialogTest {};

TEST_F(SelectService, ThePickListOffersTheNames) {
    const ServiceListLayout layout{10, 32, 3, 14};
    // One Down moves from the first name to the second, so Enter picks index 1, Beta.
    screen().type("\x1b[B");
    screen().type("\r");
    EXPECT_EQ(select_service_dialog(ui(), kServices, layout), 1);
    // The dialog must leave break checks switched on when it returns.
    EXPECT_TRUE(keyboard().break_checks_enabled());
    screen().type("\x1b");
    EXPECT_EQ(select_service_dialog(ui(), kServices, layout), -1);
    EXPECT_EQ(select_service_dialog(ui(), kServices, layout), -1) << "the end of the input is Esc";
}

class SelectServiceOnConsole : public ConsoleDialogTest {};

TEST_F(SelectServiceOnConsole, ListsTheNamesAndTakesANumberOrAName) {
    const ServiceListLayout layout{10, 32, 3, 14};
    std::string output;
    ui().console.capture(&output);
    screen().type("2\r");
    const int by_number = select_service_dialog(ui(), kServices, layout);
    screen().type("Delta\r");  // no such name: asked again
    screen().type("GAMMA FORUM\r");
    const int by_name = select_service_dialog(ui(), kServices, layout);
    // An empty reply means no choice and gives -1 at once, unlike the unknown name above, which
    // brings the question back.
    screen().type("\r");
    const int none = select_service_dialog(ui(), kServices, layout);
    const int at_end = select_service_dialog(ui(), kServices, layout);
    ui().console.capture(nullptr);
    EXPECT_EQ(by_number, 1);
    EXPECT_EQ(by_name, 2);
    EXPECT_EQ(none, -1);
    EXPECT_EQ(at_end, -1);
    // Searched for and not compared whole, since the capture holds the output of four calls.
    EXPECT_NE(output.find(" Select a BBS \n\n   1. Alpha\n   2. Beta\n   3. Gamma Forum\n"),
              std::string::npos)
        << output;
}

}  // namespace
}  // namespace zobrik::test
