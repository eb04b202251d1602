// The video primitives on the headless machine.
#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "platform/machine.h"
#include "screen/headless_fixture.h"
#include "screen/video.h"

namespace zobrik {
namespace {

using test::HeadlessTest;

// The expected attribute is written out by hand, so the test does not repeat the rule it checks.
struct ColourCase {
    int16_t foreground, background;
    uint8_t attribute;
};

// GoogleTest finds this by argument type and uses it to show the parameter; it must stay in the
// same namespace as the struct.
void PrintTo(const ColourCase& c, std::ostream* out) {
    *out << c.foreground << " on " << c.background;
}

// The low four bits hold the foreground, the next three the background and the top bit the
// blinking, which a foreground of 16 or more asks for. 17 on 1: 17 is 16 + 1, so 80h + 10h + 1 =
// 91h. 7 on 12: the background keeps three bits, 12 becomes 4, giving 47h.
const ColourCase kColourCases[] = {
    {17, 1, 0x91},   // blinking blue on blue
    {7, 12, 0x47},   // light grey on red: backgrounds 8-15 show as 0-7
    {14, 1, 0x1E},   // yellow on blue
    {15, 8, 0x0F},   // background 8 is black
    {31, 15, 0xFF},  // blinking white on light grey
    {16, 0, 0x80},   // blinking black
    {0, 7, 0x70},
};

class ColourRule : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourRule, BuildsTheAttribute) {
    const ColourCase& c = GetParam();
    EXPECT_EQ(make_attribute(c.foreground, c.background), c.attribute)
        << c.foreground << " on " << c.background;
}

INSTANTIATE_TEST_SUITE_P(Pairs, ColourRule, ::testing::ValuesIn(kColourCases));

class Video : public HeadlessTest {};

TEST_F(Video, WriteCellsWritesFromTheCursorWithoutMovingIt) {
    video().set_cursor(2, 78);
    // Row 2, column 78 is cell 238, so the four cells are 238 to 241, and 240 is row 3, column 0.
    video().write_cells(4, 'x', 7, 12);  // runs on into the next row, as in memory
    EXPECT_EQ(screen().row_text(2, 78, 2), "xx");
    EXPECT_EQ(screen().row_text(3, 0, 2), "xx");
    EXPECT_EQ(screen().attribute_at(3, 1), 0x47);
    EXPECT_EQ(screen().cursor_row(), 2);
    EXPECT_EQ(screen().cursor_column(), 78);
}

TEST_F(Video, WriteCellsStopsAtTheEndOfTheScreen) {
    video().set_cursor(24, 70);
    video().write_cells(-1, '#', 7, 0);  // a count of FFFFh
    EXPECT_EQ(screen().row_text(24, 70, 10), "##########");
    // Ten cells are left from column 70 of the last row. The top left corner staying blank shows
    // that the rest of the count did not wrap round to the start.
    EXPECT_EQ(screen().char_at(0, 0), ' ');
}

TEST_F(Video, WriteCharsKeepsTheAttributes) {
    video().set_cursor(1, 1);
    video().write_cells(3, 'a', 14, 1);
    // Starts at the same cell as the line before, because write_cells left the cursor there. Two
    // of the three letters are replaced, and their colours stay 1Eh.
    video().write_chars(2, 'b');
    EXPECT_EQ(screen().row_text(1, 1, 3), "bba");
    EXPECT_EQ(screen().attribute_at(1, 2), 0x1E);
}

TEST_F(Video, PutCellAtColumn79LeavesTheCursorAtColumn80) {
    video().set_cursor(5, 79);
    video().put_cell('z', 7, 0);
    EXPECT_EQ(screen().char_at(5, 79), 'z');
    EXPECT_EQ(screen().cursor_row(), 5);
    // Column 80 is one past the last: the cursor moves on with the cell but does not wrap to the
    // next row.
    EXPECT_EQ(screen().cursor_column(), 80);
}

TEST_F(Video, PutStringWritesControlCharactersAsGlyphs) {
    video().set_cursor(0, 0);
    video().put_string("a\tb\n", 2, 0);
    // Tab and newline each take one cell and move the cursor by one, so four characters end at
    // column 4. teletype, in contrast, acts on such characters.
    EXPECT_EQ(screen().row_text(0, 0, 4), "a\tb\n");
    EXPECT_EQ(screen().attribute_at(0, 3), 0x02);
    EXPECT_EQ(screen().cursor_column(), 4);
}

TEST_F(Video, TeletypeScrollsTheWholeScreenAtTheBottom) {
    video().set_cursor(0, 0);
    video().put_string("top", 7, 0);
    video().set_cursor(24, 0);
    video().put_string("last", 7, 0);
    video().set_cursor(24, 4);
    video().teletype('\r', 7);
    // A line feed on row 24 has no row to move to, so the screen moves up by one: "last" goes to
    // row 23, row 0 is lost, and the new bottom row is blank but for the 'n'.
    video().teletype('\n', 7);
    video().teletype('n', 7);
    EXPECT_EQ(screen().row_text(23, 0, 4), "last");
    EXPECT_EQ(screen().row_text(24, 0, 4), "n   ");
    EXPECT_NE(screen().row_text(0, 0, 3), "top");
}

TEST_F(Video, TeletypeBackspaceMovesLeftAndBellRings) {
    video().set_cursor(3, 3);
    video().teletype('\b', 7);
    EXPECT_EQ(screen().cursor_column(), 2);
    video().teletype('\a', 7);
    EXPECT_EQ(screen().bells(), 1);
    // The bell is counted but takes no cell and leaves the cursor alone.
    EXPECT_EQ(screen().cursor_column(), 2);
}

TEST_F(Video, VideoModeIsColourText) {
    int16_t mode = 0, columns = 0, page = 0;
    video().get_video_mode(mode, columns, page);
    EXPECT_EQ(mode, 3);
    EXPECT_EQ(columns, 80);
    EXPECT_EQ(page, 0);
}

// Edges are inclusive, so a height is bottom - top + 1. A result of 0 is an accepted call and -1 a
// refused one.
struct ScrollCase {
    const char* name;
    int16_t lines, top, left, bottom, right;
    int16_t result;
};

void PrintTo(const ScrollCase& c, std::ostream* out) {
    *out << c.name;
}

// The line count may equal the height but not exceed it: rows 2-4 are three rows, so 4 lines are
// refused. The two cases with swapped edges ask for 0 lines, so their refusal comes from the edges
// and not from the count.
const ScrollCase kScrollCases[] = {
    {"whole screen", 1, 0, 0, 24, 79, 0},
    {"right column 80 is let through", 1, 0, 0, 24, 80, 0},
    {"left column 81", 1, 0, 81, 24, 81, -1},
    {"right column 81", 1, 0, 0, 24, 81, -1},
    {"more lines than rows", 4, 2, 0, 4, 79, -1},
    {"negative lines", -1, 2, 0, 4, 79, -1},
    {"negative top", 1, -1, 0, 4, 79, -1},
    {"negative left", 1, 0, -1, 4, 79, -1},
    {"bottom below the last row", 1, 20, 0, 25, 79, -1},
    {"bottom above top", 0, 5, 0, 4, 79, -1},
    {"right left of left", 0, 0, 10, 4, 9, -1},
    {"two lines on one row", 2, 3, 0, 3, 79, -1},
    {"one line on one row", 1, 3, 0, 3, 79, 0},
};

// HeadlessTest is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second test base.
class ScrollAreaChecks : public HeadlessTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollAreaChecks, AcceptOrRefuse) {
    const ScrollCase& c = GetParam();
    // A known pattern in the memory lets cells_off_pattern find cells that a refused call touched.
    fill_pattern();
    EXPECT_EQ(video().scroll_area(c.lines, 7, 1, c.top, c.left, c.bottom, c.right, 0), c.result)
        << c.name;
    if (c.result != 0) {
        EXPECT_TRUE(cells_off_pattern().empty()) << c.name << ": a refused scroll changed cells";
    }
}

INSTANTIATE_TEST_SUITE_P(Bounds, ScrollAreaChecks, ::testing::ValuesIn(kScrollCases),
                         [](const auto& test_info) {
                             // The case names contain spaces, which GoogleTest does not allow in a
                             // test name, so the index is used and the name appears in the failure
                             // text.
                             return "case" + std::to_string(test_info.index);
                         });

TEST_F(Video, ScrollWithZeroLinesClearsTheRectangle) {
    fill_pattern();
    // Zero lines means clear the rectangle, not leave it. The blanks take 7 on 1, which is 17h.
    ASSERT_EQ(video().scroll_area(0, 7, 1, 2, 3, 4, 10, 0), 0);
    for (int row = 2; row <= 4; ++row)
        for (int column = 3; column <= 10; ++column) {
            EXPECT_EQ(screen().char_at(row, column), ' ');
            EXPECT_EQ(screen().attribute_at(row, column), 0x17);
        }
    // Three rows by eight columns: 24 changed cells, the same number as the loop checked, so
    // nothing outside the rectangle changed.
    EXPECT_EQ(cells_off_pattern().size(), 3u * 8u);
}

TEST_F(Video, ScrollUpAndDownMoveRowsWithinTheRectangle) {
    fill_pattern();
    // The last argument 0 moves the rows up: row 11 goes to 10, 12 to 11, and row 12 becomes blank
    // in 0 on 2, which is 20h.
    ASSERT_EQ(video().scroll_area(1, 0, 2, 10, 5, 12, 7, 0), 0);
    EXPECT_EQ(video_cell(10, 5), pattern_cell(11, 5));
    EXPECT_EQ(video_cell(11, 7), pattern_cell(12, 7));
    EXPECT_EQ(screen().char_at(12, 6), ' ');
    EXPECT_EQ(screen().attribute_at(12, 6), 0x20);
    EXPECT_EQ(video_cell(10, 8), pattern_cell(10, 8));  // outside stays
    // Restores the pattern so that the second scroll is compared with known cells and not with the
    // result of the first.
    fill_pattern();
    // A last argument of 1 moves the rows down. By two lines, row 10 goes to 12 and row 11 is left
    // blank.
    ASSERT_EQ(video().scroll_area(2, 0, 2, 10, 5, 13, 7, 1), 0);
    EXPECT_EQ(video_cell(12, 5), pattern_cell(10, 5));
    EXPECT_EQ(screen().char_at(11, 5), ' ');
}

struct FillCase {
    const char* name;
    int16_t top, left, bottom, right;
    int16_t result;
};

void PrintTo(const FillCase& c, std::ostream* out) {
    *out << c.name;
}

// Stricter than scroll_area: a right column of 80 is refused here.
const FillCase kFillCases[] = {
    {"columns 0 to 79", 0, 0, 0, 79, 0},
    {"whole screen", 0, 0, 24, 79, 0},
    {"columns 0 to 80", 0, 0, 0, 80, -1},
    {"top row 25", 25, 0, 25, 5, -1},
    {"left column 80", 0, 80, 0, 80, -1},
    {"negative left", 0, -1, 0, 5, -1},
    {"bottom above top", 5, 0, 4, 5, -1},
    {"right left of left", 0, 5, 0, 4, -1},
    // Within the row and height counts, but running past the last column or row.
    {"left 79 right 100", 0, 79, 0, 100, -1},
    {"top 20 bottom 30", 20, 0, 30, 5, -1},
};

class FillAttributesChecks : public HeadlessTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillAttributesChecks, AcceptOrRefuse) {
    const FillCase& c = GetParam();
    fill_pattern();
    EXPECT_EQ(video().fill_attributes(c.top, c.left, c.bottom, c.right, 6, 0), c.result) << c.name;
    auto off = cells_off_pattern();
    if (c.result != 0) {
        EXPECT_TRUE(off.empty()) << c.name;
    } else {
        // The changed cells must number exactly the area, 1 * 80 for the first case and 25 * 80 =
        // 2000 for the whole screen. This counts on no pattern cell having the new attribute
        // already.
        EXPECT_EQ(static_cast<int>(off.size()), (c.bottom - c.top + 1) * (c.right - c.left + 1))
            << c.name;
        for (auto [row, column] : off) {
            EXPECT_EQ(screen().attribute_at(row, column), 0x06);
            // The low byte of a cell is its character and the high byte its attribute; only the
            // high byte may change.
            EXPECT_EQ(screen().char_at(row, column), pattern_cell(row, column) & 0xFF);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Bounds, FillAttributesChecks, ::testing::ValuesIn(kFillCases),
                         [](const auto& test_info) {
                             return "case" + std::to_string(test_info.index);
                         });

TEST_F(Video, ScreenCellCopiesGoBothWaysAndStopAtTheEnd) {
    fill_pattern();
    std::vector<uint16_t> cells(10, 0xABCD);
    // Position 24 * 80 + 75 is 1995 of 2000 cells, so only five of the ten asked for exist. The
    // filler in the buffer shows which entries were written.
    video().read_screen_cells(10, 24 * 80 + 75, cells.data());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(cells[i], pattern_cell(24, 75 + i));
    for (int i = 5; i < 10; ++i)
        EXPECT_EQ(cells[i], 0xABCD);  // beyond the memory: untouched
    std::vector<uint16_t> fresh(10, 0x1F41);
    video().write_screen_cells(10, 24 * 80 + 75, fresh.data());
    EXPECT_EQ(screen().row_text(24, 75, 5), "AAAAA");
    // Five changed cells and no more: the other five of the write were dropped, not wrapped to the
    // top of the screen.
    EXPECT_EQ(cells_off_pattern().size(), 5u);
}

TEST_F(Video, ToneRingsTheBellOnceAndSilenceRingsNone) {
    video().tone(500, 1);
    EXPECT_EQ(screen().bells(), 1);
    video().tone(0, 0);  // silence
    EXPECT_EQ(screen().bells(), 1);
}

// A clock whose time moves only when someone pauses on it.
struct PausedTimeClock final : Clock {
    int64_t now_ms = 0;
    ClockReading now() override { return ClockReading{}; }
    int64_t milliseconds() override { return now_ms; }
    // Adds the time instead of sleeping, so now_ms is the sum of the pauses asked for and the
    // tests take no real time.
    void pause(int ms) override { now_ms += ms; }
};

struct ToneCase {
    const char* name;
    int16_t frequency, ticks;
    int bells;
    // Both ends are allowed. A range leaves room for how ticks are rounded to milliseconds.
    int64_t least_ms, most_ms;  // the time waited
};

void PrintTo(const ToneCase& c, std::ostream* out) {
    *out << c.name;
}

// A frequency of 0 is a silence, which must really wait: four ticks of about 55 ms make some 220
// ms. A sound rings the bell once and waits for nothing, even with 18 ticks.
const ToneCase kToneCases[] = {
    {"BeepOfARefusedKey", 500, 4, 1, 0, 0},
    {"LongSound", 1000, 18, 1, 0, 0},
    {"SilenceOfFourTicks", 0, 4, 0, 219, 225},
    {"NoSilence", 0, 0, 0, 0, 0},
};

class ToneWait : public HeadlessTest, public ::testing::WithParamInterface<ToneCase> {
  protected:
    // Puts the counting clock in place of the fixture's own, so that tone's pauses end up in
    // now_ms.
    Clock& clock() override { return clock_; }
    PausedTimeClock clock_;
};

TEST_P(ToneWait, TheBellNeedsNoWaitASilenceWaits) {
    const ToneCase& c = GetParam();
    video().tone(c.frequency, c.ticks);
    EXPECT_EQ(screen().bells(), c.bells);
    EXPECT_GE(clock_.now_ms, c.least_ms);
    EXPECT_LE(clock_.now_ms, c.most_ms);
}

INSTANTIATE_TEST_SUITE_P(Tones, ToneWait, ::testing::ValuesIn(kToneCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// ---- Plain text outside full-screen -------------------------------------------

TEST_F(Video, TextAtTheCursorReachesTheConsoleInOrder) {
    video().set_cursor(0, 0);
    video().put_string("Select: ", 2, 0);
    video().teletype('y', 7);
    video().teletype('\n', 7);
    video().teletype('\r', 7);
    video().put_string("next", 2, 0);
    // The line feed reaches the console as a newline, while the carriage return leaves no byte of
    // its own.
    EXPECT_EQ(screen().console_text(), "Select: y\nnext");
}

TEST_F(Video, WritesAwayFromTheStreamFillTheGapFromTheScreen) {
    video().set_cursor(0, 0);
    video().put_string("ab", 7, 0);
    video().set_cursor(0, 5);  // three cells on
    video().put_string("c", 7, 0);
    video().set_cursor(0, 4);  // one back
    video().put_string("d", 7, 0);
    // After "ab" the stream stands at column 2, so reaching column 5 takes the three blanks of
    // columns 2-4. The 'c' leaves it at 6, and going back to 4 takes two backspaces.
    EXPECT_EQ(screen().console_text(), "ab   c\b\bd");
}

TEST_F(Video, NothingReachesTheConsoleWhileTheScreenIsShown) {
    ASSERT_TRUE(machine().claim_screen());
    video().set_cursor(0, 0);
    video().put_string("hidden", 7, 0);
    video().teletype('x', 7);
    machine().release_screen();
    // Looked at after the release, so it also shows that text written while the screen was claimed
    // is not sent on afterwards.
    EXPECT_EQ(screen().console_text(), "");
}

TEST_F(Video, OnlyChangedCellsAreSentToTheDisplay) {
    ASSERT_TRUE(machine().claim_screen());
    EXPECT_EQ(screen().cells_sent(), kScreenCells);  // the whole screen once
    video().set_cursor(10, 10);
    video().put_string("abc", 7, 1);
    machine().refresh();
    // Three letters, three cells: the refresh sends what differs from what is shown, and the next
    // one, with nothing new, sends none.
    EXPECT_EQ(screen().cells_sent(), kScreenCells + 3);
    // Column 11 holds the 'b', 62h, in 7 on 1, which is 17h.
    EXPECT_EQ(screen().shown_cell(10, 11), 0x1762);
    machine().refresh();
    EXPECT_EQ(screen().cells_sent(), kScreenCells + 3);
    machine().release_screen();
}

TEST_F(Video, AResizedDisplayIsDrawnWholeAgain) {
    ASSERT_TRUE(machine().claim_screen());
    video().set_cursor(10, 10);
    video().put_string("abc", 7, 1);
    machine().refresh();
    // Taken after the refresh, so the difference below counts only what the resize causes.
    const int before = screen().cells_sent();
    screen().resize();
    machine().refresh();
    EXPECT_EQ(screen().cells_sent(), before + kScreenCells);
    // The redraw comes from the video memory, so the text written before the resize is there
    // again.
    EXPECT_EQ(screen().shown_cell(10, 11), 0x1762);
    machine().refresh();
    EXPECT_EQ(screen().cells_sent(), before + kScreenCells) << "once";
    machine().release_screen();
}

}  // namespace
}  // namespace zobrik
