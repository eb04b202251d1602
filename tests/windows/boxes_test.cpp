// Boxes and the printing into them, on the headless machine.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "platform/headless_screen.h"
#include "screen/headless_fixture.h"
#include "screen/video.h"
#include "windows/boxes.h"
#include "windows/window_print.h"

namespace zobrik {
namespace {

// Tests open boxes on the fixture's desk and read them back cell by cell from the headless screen,
// so they check what is drawn as well as the fields of the Window record.
class Boxes : public test::HeadlessTest {
  protected:
    // A framed box in the standard colours with an interior of rows x columns.
    Window* standard_box(int top, int left, int rows, int columns) {
        // Rows and columns count the interior, and frame style 2 adds one cell on each side.
        // standard_box(1, 1, 1, 10) therefore covers rows 1 to 3 and columns 1 to 12, with its
        // interior starting at screen row 2, column 2.
        return open_box(desk(), static_cast<int16_t>(top), static_cast<int16_t>(left),
                        static_cast<int16_t>(rows), static_cast<int16_t>(columns), 7, 1, 2, 7, 1,
                        "", 14, 1, "", 0, 0);
    }
    // An interior row of a framed box, trailing blanks dropped.
    std::string interior_text(const Window& box, int row) {
        // The + 1 steps over the frame and width - 2 leaves both sides out, so this is right only
        // for a framed box.
        std::string text = screen().row_text(box.top + 1 + row, box.left + 1, box.width - 2);
        // On a blank row find_last_not_of gives npos, and npos + 1 wraps round to 0, so the result
        // is the empty string.
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
};

TEST_F(Boxes, TooLongLineBoxGeometry) {
    video().set_cursor(1, 2);
    // An interior of 11 x 69 gives an outer rectangle of 13 x 71, that is rows 6 to 18 and columns
    // 6 to 76.
    Window* box = open_box(desk(), 6, 6, 11, 69, 7, 1, 2, 7, 1, " Too Long Line ", 14, 1, "", 0, 0);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->top, 6);
    EXPECT_EQ(box->left, 6);
    EXPECT_EQ(box->height, 13);
    EXPECT_EQ(box->width, 71);
    // end_row and end_col name the last interior cell in screen coordinates, one inside the frame
    // at row 18 and column 76.
    EXPECT_EQ(box->end_row, 17);
    EXPECT_EQ(box->end_col, 75);
    EXPECT_EQ(screen().char_at(6, 6), 0xC9);
    EXPECT_EQ(screen().char_at(6, 76), 0xBB);
    EXPECT_EQ(screen().char_at(18, 6), 0xC8);
    EXPECT_EQ(screen().char_at(18, 76), 0xBC);
    EXPECT_EQ(screen().char_at(12, 6), 0xBA);
    EXPECT_EQ(screen().char_at(12, 76), 0xBA);
    EXPECT_EQ(screen().char_at(6, 33), 0xCD);
    // The title is centred on the outer width: (71 - 15) / 2 = 28, and 6 + 28 = column 34. It
    // takes columns 34 to 48, so the frame line must show at 33 and again at 49.
    EXPECT_EQ(screen().row_text(6, 34, 15), " Too Long Line ");
    // An attribute holds the background in the high four bits and the foreground in the low four:
    // title colours 14 on 1 give 0x1E, box colours 7 on 1 give 0x17.
    EXPECT_EQ(screen().attribute_at(6, 34), 0x1E);
    EXPECT_EQ(screen().char_at(6, 49), 0xCD);
    EXPECT_EQ(screen().attribute_at(6, 49), 0x17);
    EXPECT_EQ(screen().char_at(12, 40), ' ');
    EXPECT_EQ(screen().attribute_at(12, 40), 0x17);
    EXPECT_EQ(screen().char_at(19, 6), ' ');  // below the box: untouched
    EXPECT_EQ(screen().attribute_at(19, 6), 0x07);
    // The window's own text cursor starts at the first interior cell, while the screen's cursor
    // stays where it was put before the box opened.
    EXPECT_EQ(box->cursor_row, 0);
    EXPECT_EQ(box->cursor_col, 0);
    EXPECT_EQ(screen().cursor_row(), 1);
    EXPECT_EQ(screen().cursor_column(), 2);
}

TEST_F(Boxes, FrameStyleZeroDrawsNeitherFrameNorTitle) {
    fill_pattern();
    // Without a frame the given 4 x 10 is the whole box, and the title and frame colours passed
    // here are not kept in the record.
    Window* box = open_box(desk(), 2, 3, 4, 10, 7, 1, 0, 7, 1, " Title ", 14, 1, " Foot ", 7, 1);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->height, 4);
    EXPECT_EQ(box->width, 10);
    EXPECT_EQ(box->title, nullptr);
    EXPECT_EQ(box->frame_fg, 0);
    // All 4 x 10 = 40 cells are cleared and nothing outside them changes.
    EXPECT_EQ(cells_off_pattern().size(), 40u);
    for (int row = 2; row < 6; ++row)
        EXPECT_EQ(screen().row_text(row, 3, 10), "          ");
}

TEST_F(Boxes, FooterIsCentredOnTheBottomRow) {
    // Eighteen interior columns and the frame make the box 20 wide. Its bottom row is 2 + 1 + 1 =
    // 4.
    Window* box = open_box(desk(), 2, 0, 1, 18, 7, 1, 1, 7, 1, "", 14, 1, " F ", 15, 1);
    ASSERT_NE(box, nullptr);
    std::string bottom(20, '\xC4');
    bottom.front() = '\xC0';
    bottom.back() = '\xD9';
    // The three characters of the footer start at (20 - 3) / 2 = 8, rounded down, which puts the F
    // at column 9.
    bottom.replace(8, 3, " F ");
    EXPECT_EQ(screen().row_text(4, 0, 20), bottom);
    EXPECT_EQ(screen().attribute_at(4, 9), 0x1F);
}

TEST_F(Boxes, TitleLongerThanTheBoxIsCutToIt) {
    fill_pattern();
    // The box covers rows 5 to 7 and columns 10 to 15, six columns for a title of twenty
    // characters. The test does not fix which part of the title is shown, just that nothing is
    // written outside the box.
    Window* box =
        open_box(desk(), 5, 10, 1, 4, 7, 1, 2, 7, 1, "far too long a title", 14, 1, "", 0, 0);
    ASSERT_NE(box, nullptr);
    for (auto [row, column] : cells_off_pattern()) {
        EXPECT_GE(row, 5);
        EXPECT_LE(row, 7);
        EXPECT_GE(column, 10);
        EXPECT_LE(column, 15);
    }
}

TEST_F(Boxes, NoBoxOpensOffTheScreen) {
    fill_pattern();
    EXPECT_EQ(standard_box(20, 0, 4, 10), nullptr);  // bottom row 25
    EXPECT_EQ(standard_box(0, 70, 1, 9), nullptr);   // right column 80
    EXPECT_EQ(standard_box(-1, 0, 1, 1), nullptr);
    // A refused box must not be left on the window stack or leave a trace on the screen.
    EXPECT_EQ(desk().current_window(), nullptr);
    EXPECT_TRUE(cells_off_pattern().empty());
    EXPECT_NE(standard_box(22, 69, 1, 9), nullptr);  // just fits: rows 22-24, columns 69-79
}

TEST_F(Boxes, NoBoxOpensWithoutMemoryAndTheScreenIsUntouched) {
    fill_pattern();
    // The argument is the number of allocations that still succeed before one fails. Opening a box
    // asks first for the record and then for the cells it will cover, so 0 and 1 reach the two
    // failures in turn.
    desk().fail_allocation_after(0);  // the record
    EXPECT_EQ(standard_box(5, 5, 3, 10), nullptr);
    desk().fail_allocation_after(1);  // its saved cells
    EXPECT_EQ(standard_box(5, 5, 3, 10), nullptr);
    EXPECT_EQ(desk().current_window(), nullptr);
    // The failed opening must not leave the screen switched to showing, as there is no window
    // whose closing would switch it back.
    EXPECT_FALSE(screen().showing());
    EXPECT_TRUE(cells_off_pattern().empty());
}

class BoxesWithoutATerminal : public test::HeadlessTest {
  protected:
    // Derived fixtures choose the kind of machine by overriding this.
    HeadlessOptions options() const override {
        HeadlessOptions o;
        o.can_show = false;
        return o;
    }
};

// When the screen cannot be shown, open_box answers null just as it does without memory, with no
// window on the stack and no frame corner drawn.
TEST_F(BoxesWithoutATerminal, NoBoxOpensWhenTheScreenCannotBeShown) {
    EXPECT_EQ(open_box(desk(), 5, 5, 3, 10, 7, 1, 2, 7, 1, " T ", 14, 1, "", 0, 0), nullptr);
    EXPECT_EQ(desk().current_window(), nullptr);
    EXPECT_EQ(screen().char_at(5, 5), ' ');
}

// ---- window_printf with interpret 1 ------------------------------------------------------

struct PrintCase {
    const char* name;
    int rows, columns;  // interior
    // The position counts from 0 inside the frame and goes to window_locate before the print.
    int start_row, start_column;
    const char* text;
    // One entry is needed for each interior row, blank ones as "", because the whole vector is
    // compared with c.rows strings read from the screen.
    std::vector<std::string> expected;  // the interior rows from the top, trailing blanks dropped
};

// GoogleTest finds this through the argument's namespace and uses it to show the parameter.
// Without it a failure would show the raw bytes of the struct.
void PrintTo(const PrintCase& c, std::ostream* out) {
    *out << c.name;
}

// A line too long is cut and its rest dropped up to the newline, not wrapped. "four word" needs
// nine columns, so eight show "four". Ten letters from column 4 of ten do not fit and vanish,
// while a long word from column 0 is cut at the width. Tabs go to multiples of 8: from 13 to 16,
// or from 8 to 16, which lies past a width of 10. A backspace moves back when the text began at
// column 2 but not at column 0. The literal after \x01 is split since b is a hex digit and would
// join the escape.
const PrintCase kPrintCases[] = {
    {"line without blanks is cut after the width",
     2,
     40,
     0,
     0,
     "123456789012345678901234567890123456789012345678901234567890\nnext",
     {"1234567890123456789012345678901234567890", "next"}},
    {"three words in eight columns show the first",
     2,
     8,
     0,
     0,
     "four word more\nnext",
     {"four", "next"}},
    {"long line cut after its last blank that fits",
     1,
     12,
     0,
     0,
     "alpha beta gamma",
     {"alpha beta"}},
    {"line that fits is shown whole", 1, 13, 0, 2, "exactly ten", {"  exactly ten"}},
    {"word that does not fit after other text is dropped", 1, 10, 0, 4, "abcdefghij", {""}},
    {"tab at column 13 goes to 16", 1, 30, 0, 0, "1234567890123\tX", {"1234567890123   X"}},
    {"two tabs and two blanks start Clean at 18",
     1,
     30,
     0,
     0,
     "\t\t  Clean",
     {"                  Clean"}},
    {"tab past the width drops the rest of the line",
     2,
     10,
     0,
     0,
     "abcdefgh\tX\nnext",
     {"abcdefgh", "next"}},
    {"backspace at the first piece's start is ignored", 1, 10, 0, 0, "ab\bc", {"abc"}},
    {"backspace after the first column moves back", 1, 10, 0, 2, "ab\bc", {"  ac"}},
    {"other control characters are passed over",
     1,
     10,
     0,
     0,
     "a\x01"
     "b\rc",
     {"abc"}},
    {"text below the last row scrolls",
     3,
     10,
     0,
     0,
     "one\ntwo\nthree\nfour",
     {"two", "three", "four"}},
};

// Deriving from Boxes as well gives the parameterized test standard_box and interior_text.
class WindowPrintf : public Boxes, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(WindowPrintf, ShowsTheRows) {
    const PrintCase& c = GetParam();
    Window* box = standard_box(1, 1, c.rows, c.columns);
    ASSERT_NE(box, nullptr);
    // window_locate takes no window: it sets the text cursor of the current one, which is the box
    // just opened.
    window_locate(desk(), static_cast<int16_t>(c.start_row), static_cast<int16_t>(c.start_column));
    // The screen's cursor is parked away from the window's text cursor, so the last two checks
    // show that a window print leaves it alone.
    video().set_cursor(23, 7);
    // Passing the text through "%s" keeps a percent sign in a case from being read as a
    // conversion.
    ASSERT_EQ(window_printf(desk(), box, 1, "%s", c.text), 0);
    std::vector<std::string> shown;
    for (int row = 0; row < c.rows; ++row)
        shown.push_back(interior_text(*box, row));
    EXPECT_EQ(shown, c.expected) << c.name;
    // With the box at row 1, the interior ends at row 1 + c.rows and the frame lies one below. The
    // scrolling case has three rows, so its frame is checked at row 5.
    EXPECT_EQ(screen().char_at(1 + 1 + c.rows, 1), 0xC8) << "the bottom frame stays";
    EXPECT_EQ(screen().char_at(2, 1 + c.columns + 1), 0xBA) << "the right frame stays";
    EXPECT_EQ(screen().cursor_row(), 23);
    EXPECT_EQ(screen().cursor_column(), 7);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowPrintf, ::testing::ValuesIn(kPrintCases),
                         [](const auto& test_info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names. The case names contain blanks, so the index is used and the
                             // name goes into the failure message.
                             return "case" + std::to_string(test_info.index);
                         });

// The message is its own format here, as the fatal error box prints it.
TEST_F(Boxes, ArrayMessagePrintsItsLinesFromTheFirstColumn) {
    Window* box = standard_box(1, 1, 4, 54);
    // Starting at column 1 lines the first line up with the later ones, which carry their own
    // leading blank because a newline goes back to column 0. The first line has 53 characters and
    // so just fills the 54 columns.
    window_locate(desk(), 0, 1);
    window_printf(desk(), box, 1,
                  "Could not allocate arrays for input and output lines!\n\n Try changing "
                  "ArraySize and MaxLineLength lines of\n [General] section of ZOBRIK.INI.");
    EXPECT_EQ(interior_text(*box, 0), " Could not allocate arrays for input and output lines!");
    EXPECT_EQ(interior_text(*box, 1), "");
    EXPECT_EQ(interior_text(*box, 2), " Try changing ArraySize and MaxLineLength lines of");
    EXPECT_EQ(interior_text(*box, 3), " [General] section of ZOBRIK.INI.");
}

TEST_F(Boxes, FormattedTextIsCutAtTheFormatLengthPlus99) {
    Window* box = standard_box(1, 0, 2, 78);
    ASSERT_NE(box, nullptr);
    std::string text(150, 'a');
    // The newline splits the text into 77 and 72 letters, so both parts fit the 78 columns and any
    // loss comes from the length limit, not from the box.
    text[77] = '\n';
    window_printf(desk(), box, 1, "%s", text.c_str());  // 2 + 99 characters come out
    EXPECT_EQ(interior_text(*box, 0), std::string(77, 'a'));
    // Of the 101 characters, 78 are used up by the first line and its newline, which leaves 23.
    EXPECT_EQ(interior_text(*box, 1), std::string(101 - 78, 'a'));
}

TEST_F(Boxes, TextCursorFollowsThePrint) {
    Window* box = standard_box(1, 1, 3, 20);
    window_printf(desk(), box, 1, "%s", "ab\ncd");
    // The cursor rests just after the last character, and the next print goes on from there
    // without a new window_locate.
    EXPECT_EQ(box->cursor_row, 1);
    EXPECT_EQ(box->cursor_col, 2);
    window_printf(desk(), box, 1, "x%dy", 5);
    EXPECT_EQ(interior_text(*box, 1), "cdx5y");
}

TEST_F(Boxes, UninterpretedPrintWritesControlCharactersAsGlyphs) {
    Window* box = standard_box(1, 1, 1, 10);
    EXPECT_EQ(window_printf(desk(), box, 0, "%s", "a\tb\n"), 0);
    // With interpret 0 the tab and the newline each take one cell, so four characters fill columns
    // 2 to 5 of the first interior row.
    EXPECT_EQ(screen().row_text(2, 2, 4), "a\tb\n");
}

TEST_F(Boxes, AnArgumentFarLongerThanTheBufferIsCutSafely) {
    Window* box = standard_box(1, 1, 1, 70);
    // The argument is far longer than both the formatted length limit and the 70 columns, so it is
    // cut twice: first in formatting, then at the right edge.
    std::string long_argument(5000, 'w');
    EXPECT_EQ(window_printf(desk(), box, 0, "%s", long_argument.c_str()), 0);
    // 70 is one past the last interior column: a full row leaves the cursor there instead of on
    // the next row.
    EXPECT_EQ(box->cursor_col, 70);
    EXPECT_EQ(screen().char_at(2, 72), 0xBA);
}

TEST_F(Boxes, WindowWriteStopsAtTheRightEdge) {
    Window* box = standard_box(1, 1, 2, 70);
    std::string text(100, 'm');
    // Text that is cut at the edge still counts as success. The -1 result is seen where the window
    // is not the current one.
    EXPECT_EQ(window_write(desk(), box, text.c_str()), 0);
    EXPECT_EQ(box->cursor_col, 70);
    EXPECT_EQ(screen().row_text(2, 2, 70), std::string(70, 'm'));
    EXPECT_EQ(screen().char_at(2, 72), 0xBA);
}

TEST_F(Boxes, WriteCentredInTheGivenWidth) {
    Window* box = standard_box(1, 1, 2, 75);
    // The width given, 73, is used for centring in place of the box's 75: (73 - 20) / 2 = 26,
    // rounded down. The last argument is the interior row.
    window_write_centred(desk(), box, "twenty characters!!!", 73, 0);
    EXPECT_EQ(screen().row_text(2, 2 + 26, 20), "twenty characters!!!");
    EXPECT_EQ(screen().char_at(2, 2 + 25), ' ');
    std::string eighty(80, 'e');
    // Text wider than the given width starts at column 0 and is cut by the interior, so 75
    // characters appear and not 73.
    window_write_centred(desk(), box, eighty.c_str(), 73, 1);
    EXPECT_EQ(screen().row_text(3, 2, 75), std::string(75, 'e'));
}

// ---- screen_printf ---------------------------------------------------------------------

TEST_F(Boxes, ScreenPrintfActsOnTabsAndNewlines) {
    video().set_cursor(4, 3);
    // The tab counts in screen columns: "ab" fills 3 and 4, the tab blanks 5 to 7, and "c" lands
    // on 8. The newline goes to column 0 of the next row, not back to column 3.
    video().screen_printf(1, 2, 0, "%s\t%s\n%s", "ab", "c", "d");
    EXPECT_EQ(screen().row_text(4, 3, 6), "ab   c");
    EXPECT_EQ(screen().attribute_at(4, 5), 0x02);  // the tab's blanks take the colour
    EXPECT_EQ(screen().row_text(5, 0, 1), "d");
    // Outside full-screen the same text reaches the console, the gap before
    // it filled from the screen.
    EXPECT_EQ(screen().console_text(), "\n\n\n\n   ab   c\nd");
}

TEST_F(Boxes, ScreenPrintfWithoutInterpretingWritesGlyphs) {
    video().set_cursor(0, 0);
    video().screen_printf(0, 7, 0, "%s", "a\nb");
    EXPECT_EQ(screen().row_text(0, 0, 3), "a\nb");
    // Unlike a print into a window, screen_printf moves the screen's own cursor, here one column
    // for each of the three glyphs.
    EXPECT_EQ(screen().cursor_column(), 3);
}

TEST_F(Boxes, ScreenPrintfWritesAtMost149Characters) {
    video().set_cursor(0, 0);
    std::string text(300, 'x');
    // The text runs on over the end of the row. 149 characters from cell 0 end at cell 148, which
    // is row 1, column 148 - 80 = 68.
    video().screen_printf(0, 7, 0, "%s", text.c_str());
    EXPECT_EQ(screen().char_at(1, 68), 'x');  // cell 148
    EXPECT_EQ(screen().char_at(1, 69), ' ');  // cell 149
}

}  // namespace
}  // namespace zobrik
