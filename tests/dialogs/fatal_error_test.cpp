// The fatal error box: its geometry, the box itself, and its plain form.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/dialog_fixture.h"
#include "dialogs/fatal_error.h"
#include "platform/console_output.h"

namespace zobrik::test {
namespace {

struct LayoutCase {
    const char* name;
    Message format;
    std::string argument;
    bool centre;
    // In the cases below the inner height is the line count plus 2. The box with its frame is
    // centred on 25 rows by 80 columns, rounded down: 4 rows inside make 6, so top is (25 - 6) / 2
    // = 9; 36 columns inside make 38, so left is (80 - 38) / 2 = 21.
    int lines, width, inner_height, top, left;
    std::string shown;  // the argument as printed
    // The defaults let a case without a reason stop after `shown`.
    std::string reason = {};
    std::string reason_shown = {};
};

class FatalLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(FatalLayout, MeasuresTheMessage) {
    const LayoutCase& c = GetParam();
    const FatalErrorLayout layout = fatal_error_layout(c.format, c.argument, c.centre, c.reason);
    EXPECT_EQ(layout.line_count, c.lines);
    EXPECT_EQ(layout.width, c.width);
    EXPECT_EQ(layout.inner_height, c.inner_height);
    EXPECT_EQ(layout.top, c.top);
    EXPECT_EQ(layout.left, c.left);
    // The blanks that centre the argument are part of the string itself, so whoever prints it adds
    // no padding.
    EXPECT_EQ(layout.argument, c.shown);
    EXPECT_EQ(layout.reason, c.reason_shown);
}

const std::string kName20 = "ABCDEFGHIJKLMNOP.TXT";
// Longer than the 78 columns that fit between the frame's sides on an 80-column screen, so it must
// be cut.
const std::string kLong100(100, 'x');

// The width is at least 36. A 20-character name is centred by (36 - 20) / 2 = 8 blanks; a text
// over 78 is cut to 74 characters and " ...". The long first line has 41 characters and counts as
// 42, whatever its wording says. An empty format gives -1 lines, which still leaves an inner
// height of 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, FatalLayout,
    ::testing::Values(
        LayoutCase{"TwoLinesWithACentredName", "Could not open input file:\n%s", kName20, true, 2,
                   36, 4, 9, 21, std::string(8, ' ') + kName20},
        LayoutCase{"OneLineWithoutArgument", "Error reading current directory", "", false, 1, 36, 3,
                   10, 21, ""},
        LayoutCase{"AnEmptyFormat", "", "", false, -1, 36, 1, 11, 21, ""},
        LayoutCase{"ALongCentredArgumentIsShortened", "Could not open input file:\n%s", kLong100,
                   true, 2, 78, 4, 9, 0, std::string(74, 'x') + " ..."},
        LayoutCase{"AOneLineFormatCountsOnlyItsArgument", "Problem copying to %s",
                   std::string(60, 'p'), false, 1, 60, 3, 10, 9, std::string(60, 'p')},
        LayoutCase{"ALongerFirstLineCountsOneMore", "A first line of forty characters, exactly\n%s",
                   "x", true, 2, 42, 4, 9, 18, std::string(20, ' ') + "x"},
        LayoutCase{"TheReasonIsALastLineCentredAsTheArgument", "Could not open input file:\n%s",
                   "A.TXT", true, 3, 36, 5, 9, 21, std::string(15, ' ') + "A.TXT",
                   "Permission denied", std::string(9, ' ') + "Permission denied"},
        LayoutCase{"AOneLineFormatGetsASecondLine", "Problem copying to %s", "A.TXT", false, 2, 36,
                   4, 9, 21, "A.TXT", "No space left on device", "No space left on device"},
        LayoutCase{"ALongReasonWidensTheBox", "Problem copying to %s", "A.TXT", false, 2, 50, 4, 9,
                   14, "A.TXT", std::string(50, 'r'), std::string(50, 'r')},
        LayoutCase{"AReasonTooLongForTheBoxIsShortened", "Problem copying to %s", "A.TXT", false, 2,
                   78, 4, 9, 0, "A.TXT", std::string(90, 'r'), std::string(74, 'r') + " ..."}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

class FatalBox : public DialogTest {};

TEST_F(FatalBox, ShowsTheMessageWaitsForAKeyAndGoes) {
    fill_pattern();
    // The box is gone once fatal_error returns, so its cells can only be checked in a snapshot
    // taken while it waits for its key.
    const Snapshot shot = shot_at_first_key(
        [&] { fatal_error(ui(), "Could not open input file:\n%s", kName20, true); });
    // The snapshot stays empty if the wait's break check never ran; stopping here keeps the lines
    // below from indexing rows that do not exist.
    ASSERT_EQ(shot.rows.size(), 25u);

    EXPECT_EQ(static_cast<uint8_t>(shot.text(9, 21, 1)[0]), 0xC9);
    // The bottom right corner follows from the layout: row 9 + 4 + 1 = 14, column 21 + 36 + 1 =
    // 58.
    EXPECT_EQ(static_cast<uint8_t>(shot.text(14, 58, 1)[0]), 0xBC);
    EXPECT_EQ(shot.text(9, 29, 21), kFatalErrorTitle);
    EXPECT_EQ(shot.attribute(9, 30), 0x42);  // green on red
    // The first line gets one blank before it: 1 + 26 characters + 9 blanks fill the 36 columns,
    // and the 37th cell is the frame.
    EXPECT_EQ(shot.text(10, 22, 37), " Could not open input file:" + std::string(9, ' ') + "\xBA");
    // Column 30 is the interior's first column, 22, plus the 8 centring blanks.
    EXPECT_EQ(shot.text(11, 30, 20), kName20);
    // This line fills the interior exactly, so a box narrower than 36 could not hold it.
    EXPECT_EQ(shot.text(13, 22, 36), " Press any key to exit the program. ");
    EXPECT_EQ(shot.attribute(12, 40), 0x47);  // light grey on red
    EXPECT_TRUE(cells_off_pattern().empty()) << "the screen beneath is back";
    // The text left behind has neither the leading blank nor the centring of the box.
    EXPECT_EQ(screen().console_text(), std::string(" Unrecoverable Error \n") +
                                           "Could not open input file:\n" + kName20 + "\n")
        << "the text stays in the normal output";
}

TEST_F(FatalBox, ShowsTheReasonOnTheLineUnderTheMessage) {
    const Snapshot shot = shot_at_first_key(
        [&] { fatal_error(ui(), "Problem copying to %s", "A.TXT", false, "Permission denied"); });
    ASSERT_EQ(shot.rows.size(), 25u);
    EXPECT_EQ(shot.text(10, 22, 25), " Problem copying to A.TXT");
    // The reason starts at the interior's first column, without the blank that the message line
    // gets.
    EXPECT_EQ(shot.text(11, 22, 17), "Permission denied");
    EXPECT_EQ(shot.text(13, 22, 36), " Press any key to exit the program. ");
    EXPECT_EQ(screen().console_text(),
              " Unrecoverable Error \nProblem copying to A.TXT\nPermission denied\n");
}

// The box shortens a long argument; the text left behind has all of it, on
// a line of its own after output that had not ended its line.
TEST_F(FatalBox, TheTextLeftBehindIsWhole) {
    // 6 + 120 + 8 = 134 characters, well over what the box can show.
    const std::string name = "/data/" + std::string(120, 'n') + "/END.TXT";
    screen().type("x");
    std::string output;
    ui().console.capture(&output);
    ui().console.write("A.TXT           ");
    fatal_error(ui(), "Could not open input file:\n%s", name, true);
    ui().console.capture(nullptr);
    EXPECT_EQ(output, "A.TXT           \n Unrecoverable Error \nCould not open input file:\n" +
                          name + "\n");
}

TEST_F(FatalBox, KeysTypedBeforeTheBoxDoNotCloseIt) {
    static bool waited = false;
    waited = false;
    on_break_dialog([&] { waited = true; });
    // The request is raised beforehand, but the handler runs only at a look that finds no key. Had
    // "early" closed the box, no such look would have come and `waited` would still be false.
    keyboard().request_break();
    screen().type("early");
    screen().pause();
    screen().pause();
    screen().type("x");
    fatal_error(ui(), "Error reading current directory", "", false);
    EXPECT_TRUE(waited) << "the keys waiting were thrown away, and the box waited";
}

class FatalText : public ConsoleDialogTest {};

// The plain form keeps the centring of a 36-column box, (36 - 5) / 2 = 15 blanks before the name,
// and ends without a newline.
TEST_F(FatalText, WithoutABoxTheTextGoesToStandardOutput) {
    std::string output;
    ui().console.capture(&output);
    fatal_error(ui(), "Could not open input file:\n%s", "A.TXT", true);
    ui().console.capture(nullptr);
    EXPECT_EQ(output, "\n\n\t\t Unrecoverable Error \n Could not open input file:\n" +
                          std::string(15, ' ') + "A.TXT");
}

// As in the box, the reason has a line of its own and no blank before it.
TEST_F(FatalText, TheSystemsReasonIsTheLastLine) {
    std::string output;
    ui().console.capture(&output);
    fatal_error(ui(), "Problem copying to %s", "A.TXT", false, "Permission denied");
    ui().console.capture(nullptr);
    EXPECT_EQ(output,
              "\n\n\t\t Unrecoverable Error \n Problem copying to A.TXT\nPermission denied");
}

}  // namespace
}  // namespace zobrik::test
