// The window stack, rectangle copies and frames on the headless machine.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "screen/headless_fixture.h"
#include "screen/video.h"
#include "windows/boxes.h"
#include "windows/window_manager.h"
#include "windows/window_print.h"

namespace zobrik {
namespace {

using Cell = std::pair<int, int>;

// Giving each frameless box its own background lets a single cell value tell which window is on
// top at that place.
class WindowManager : public test::HeadlessTest {
  protected:
    // A frameless box cleared in its own background colour.
    Window* plain_box(int top, int left, int rows, int columns, int background) {
        // The box is filled with blanks in colour 7 on its background, so background 1 gives cells
        // of 0x1720 and background 4 gives 0x4720.
        return open_box(desk(), static_cast<int16_t>(top), static_cast<int16_t>(left),
                        static_cast<int16_t>(rows), static_cast<int16_t>(columns), 7,
                        static_cast<int16_t>(background), 0, 0, 0, "", 0, 0, "", 0, 0);
    }
    static bool inside(int row, int column, int top, int left, int rows, int columns) {
        return row >= top && row < top + rows && column >= left && column < left + columns;
    }
};

TEST_F(WindowManager, ClosingTheOnlyWindowPutsTheScreenBack) {
    fill_pattern();
    video().set_cursor(3, 4);
    Window* box = open_box(desk(), 5, 10, 3, 20, 7, 1, 2, 7, 1, " T ", 14, 1, "", 0, 0);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(screen().showing());
    EXPECT_FALSE(cells_off_pattern().empty());
    EXPECT_EQ(close_window(desk(), box), 0);
    EXPECT_EQ(desk().current_window(), nullptr);
    EXPECT_TRUE(cells_off_pattern().empty());
    // The first window switched the screen to showing, and closing the last one switches it back
    // with the cursor where it was.
    EXPECT_FALSE(screen().showing());
    EXPECT_EQ(screen().cursor_row(), 3);
    EXPECT_EQ(screen().cursor_column(), 4);
}

TEST_F(WindowManager, ClosingTheMiddleOfThreeWindowsShowsWhatLayUnderIt) {
    fill_pattern();
    Window* w1 = plain_box(2, 2, 8, 30, 1);
    Window* w2 = plain_box(5, 15, 8, 30, 2);
    Window* w3 = plain_box(8, 25, 8, 30, 4);
    ASSERT_TRUE(w1 && w2 && w3);
    // The window above has to come off and go back on for this, so that what it saved no longer
    // holds cells of the closed one.
    ASSERT_EQ(close_window(desk(), w2), 0);
    EXPECT_EQ(desk().current_window(), w3);
    // The two neighbours are now linked to each other, and the top window stays the current one.
    EXPECT_EQ(w3->below, w1);
    EXPECT_EQ(w1->above, w3);
    EXPECT_EQ(w3->above, nullptr);
    for (int row = 0; row < 25; ++row)
        for (int column = 0; column < 80; ++column) {
            // The windows are tested from the top down, since the upper one wins where they
            // overlap, in rows 8 and 9 and columns 25 to 31.
            uint16_t expected = pattern_cell(row, column);
            if (inside(row, column, 8, 25, 8, 30))
                expected = 0x4720;
            else if (inside(row, column, 2, 2, 8, 30))
                expected = 0x1720;
            ASSERT_EQ(video_cell(row, column), expected) << row << "," << column;
        }
    // This checks the cells saved under the top window: had they still held the middle one, its
    // colours would show up again now.
    ASSERT_EQ(close_window(desk(), w3), 0);
    EXPECT_EQ(desk().current_window(), w1);
    ASSERT_EQ(close_window(desk(), w1), 0);
    EXPECT_TRUE(cells_off_pattern().empty());
}

TEST_F(WindowManager, ClosingTheBottomWindowUnderAnotherLinksTheRest) {
    fill_pattern();
    Window* w1 = plain_box(2, 2, 8, 30, 1);
    Window* w2 = plain_box(5, 15, 8, 30, 2);
    ASSERT_EQ(close_window(desk(), w1), 0);
    EXPECT_EQ(desk().current_window(), w2);
    // Nothing is left beneath the remaining window, so its link must be null and not point to the
    // closed record.
    EXPECT_EQ(w2->below, nullptr);
    ASSERT_EQ(close_window(desk(), w2), 0);
    EXPECT_TRUE(cells_off_pattern().empty());
}

TEST_F(WindowManager, ClosingANullWindowChangesNothing) {
    fill_pattern();
    Window* box = plain_box(1, 1, 2, 2, 1);
    auto before = cells_off_pattern();
    EXPECT_EQ(close_window(desk(), nullptr), -1);
    EXPECT_EQ(desk().current_window(), box);
    EXPECT_EQ(cells_off_pattern(), before);
}

TEST_F(WindowManager, ACloseWithoutMemoryLeavesTheWindowOpen) {
    fill_pattern();
    Window* box = plain_box(4, 4, 3, 3, 1);
    // A snapshot is needed because the cells that differ from the pattern are those of the open
    // box, not none.
    auto shown = cells_off_pattern();
    desk().fail_allocation_after(0);  // the swap's buffer
    EXPECT_EQ(close_window(desk(), box), -1);
    EXPECT_EQ(desk().current_window(), box);
    EXPECT_EQ(cells_off_pattern(), shown);
    // The failure set up above happens once, so the same close succeeds now. It can put the screen
    // back because the failed try kept the saved cells.
    EXPECT_EQ(close_window(desk(), box), 0);
    EXPECT_TRUE(cells_off_pattern().empty());
}

TEST_F(WindowManager, ACloseBelowThatRunsOutOfMemoryLeavesTheUpperWindowsOff) {
    fill_pattern();
    Window* w1 = plain_box(2, 2, 6, 20, 1);
    Window* w2 = plain_box(10, 30, 6, 20, 2);
    // The boxes do not overlap, yet the upper one is still taken off before the lower can close.
    desk().fail_allocation_after(1);  // the upper window comes off, the lower one's swap fails
    EXPECT_EQ(close_window(desk(), w1), -1);
    // The links stay as they were before the close: the upper window is still current although its
    // cells are off the screen.
    EXPECT_EQ(desk().current_window(), w2);
    EXPECT_EQ(w2->below, w1);
    EXPECT_EQ(w1->above, w2);
    for (int row = 10; row < 16; ++row)
        for (int column = 30; column < 50; ++column)
            ASSERT_EQ(video_cell(row, column), pattern_cell(row, column));
    EXPECT_EQ(video_cell(3, 3), 0x1720);  // the lower window is still up
}

TEST_F(WindowManager, FramelessInteriorIsTheWholeRectangle) {
    Window* box = plain_box(3, 4, 5, 10, 1);
    // Row 4, column 9 is the last cell of the 5 x 10 interior, and without a frame it is screen
    // cell 3 + 4, 4 + 9.
    EXPECT_EQ(window_place_cursor(desk(), 4, 9), 0);
    EXPECT_EQ(screen().cursor_row(), 7);
    EXPECT_EQ(screen().cursor_column(), 13);
    EXPECT_EQ(window_place_cursor(desk(), 5, 0), -1);
    // A refused move leaves both the window's cursor and the screen's cursor where they were.
    EXPECT_EQ(box->cursor_row, 4);
    EXPECT_EQ(screen().cursor_row(), 7);
    EXPECT_EQ(window_place_cursor(desk(), 0, 10), -1);
}

TEST_F(WindowManager, FramedCursorIsRelativeToTheInterior) {
    Window* box = open_box(desk(), 3, 4, 2, 5, 7, 1, 1, 7, 1, "", 0, 0, "", 0, 0);
    // The frame moves the interior to start at screen row 4, column 5, so 1, 4 becomes 5, 9.
    EXPECT_EQ(window_place_cursor(desk(), 1, 4), 0);
    EXPECT_EQ(screen().cursor_row(), 5);
    EXPECT_EQ(screen().cursor_column(), 9);
    video().set_cursor(4, 6);
    // Syncing goes the other way: the window takes its position from the screen's cursor, 4 - 4 =
    // 0 and 6 - 5 = 1.
    EXPECT_EQ(window_sync_cursor(desk(), box), 0);
    EXPECT_EQ(box->cursor_row, 0);
    EXPECT_EQ(box->cursor_col, 1);
}

TEST_F(WindowManager, OperationsOnAWindowBelowAreRefused) {
    Window* lower = plain_box(3, 4, 5, 10, 1);
    plain_box(10, 4, 5, 10, 2);
    // These calls act on the current window only and answer -1 for another, since writing there
    // could run over the windows above it.
    EXPECT_EQ(window_sync_cursor(desk(), lower), -1);
    EXPECT_EQ(window_scroll(desk(), lower, 1, 0), -1);
    EXPECT_EQ(window_printf(desk(), lower, 1, "%s", "x"), -1);
    EXPECT_EQ(window_write(desk(), lower, "x"), -1);
    EXPECT_EQ(video_cell(3, 4), 0x1720);
}

TEST_F(WindowManager, PrintingBelowThreeRowsScrollsAndGoesOnAtTheLastRow) {
    Window* box = open_box(desk(), 2, 2, 3, 20, 7, 1, 2, 7, 1, "", 0, 0, "", 0, 0);
    // The interior is screen rows 3 to 5. Without a newline after "three" the cursor stays on its
    // last row and nothing scrolls yet.
    window_printf(desk(), box, 1, "%s", "one\ntwo\nthree");
    EXPECT_EQ(box->cursor_row, 2);
    // window_locate takes a row past the interior, which window_place_cursor refuses. The next
    // print then scrolls up one row and writes on the last one.
    window_locate(desk(), 3, 0);  // the text cursor has moved below the last row
    window_printf(desk(), box, 1, "%s", "four");
    EXPECT_EQ(screen().row_text(3, 3, 5), "two  ");
    EXPECT_EQ(screen().row_text(4, 3, 5), "three");
    EXPECT_EQ(screen().row_text(5, 3, 5), "four ");
    EXPECT_EQ(box->cursor_row, 2);
    EXPECT_EQ(box->cursor_col, 4);
    EXPECT_EQ(screen().char_at(6, 3), 0xCD);  // the frame stays
}

TEST_F(WindowManager, ANewlineOnTheLastRowScrollsAtOnce) {
    // The print goes round once more after the newline, and that round
    // scrolls: the next text then starts on the last row.
    Window* box = open_box(desk(), 2, 2, 3, 20, 7, 1, 2, 7, 1, "", 0, 0, "", 0, 0);
    window_printf(desk(), box, 1, "%s", "one\ntwo\nthree\n");
    EXPECT_EQ(screen().row_text(3, 3, 5), "two  ");
    EXPECT_EQ(screen().row_text(5, 3, 5), "     ");
    // The newline took the cursor to row 3, one past the end, and the scroll brought it back to 2.
    EXPECT_EQ(box->cursor_row, 2);
    EXPECT_EQ(box->cursor_col, 0);
}

TEST_F(WindowManager, ScrollDownBringsInBlankRowsInTheTextColours) {
    Window* box = open_box(desk(), 2, 2, 3, 6, 7, 2, 1, 7, 1, "", 0, 0, "", 0, 0);
    window_printf(desk(), box, 1, "%s", "a\nb\nc");
    // The last argument, 1, scrolls down: "a" and "b" move down a row, "c" is lost, and a blank
    // row comes in at the top.
    EXPECT_EQ(window_scroll(desk(), box, 1, 1), 0);
    EXPECT_EQ(screen().row_text(3, 3, 1), " ");
    // The new row is in the text colours, 7 on 2, which makes 0x27.
    EXPECT_EQ(screen().attribute_at(3, 3), 0x27);
    EXPECT_EQ(screen().row_text(4, 3, 1), "a");
    EXPECT_EQ(screen().row_text(5, 3, 1), "b");
    EXPECT_EQ(window_scroll(desk(), box, 0, 0), 0);  // blanks the whole interior
    EXPECT_EQ(screen().row_text(4, 3, 6), "      ");
}

// ---- Frames -----------------------------------------------------------------------

TEST_F(WindowManager, AFrameTwoColumnsWideHasOnlyCornersAndSides) {
    fill_pattern();
    video().set_cursor(20, 20);
    // The four numbers are inclusive corners in screen coordinates: rows 3 to 6, columns 10 and
    // 11. No column is left between the corners for a horizontal line.
    draw_frame(video(), 3, 10, 6, 11, 7, 1, FrameKind{FrameKind::kDouble, 0});
    std::vector<std::pair<int, int>> expected = {{3, 10}, {3, 11}, {4, 10}, {4, 11},
                                                 {5, 10}, {5, 11}, {6, 10}, {6, 11}};
    // Vectors are compared here, so the expected cells must be listed row by row from the left.
    EXPECT_EQ(cells_off_pattern(), expected);
    EXPECT_EQ(screen().char_at(3, 10), 0xC9);
    EXPECT_EQ(screen().char_at(3, 11), 0xBB);
    EXPECT_EQ(screen().char_at(4, 10), 0xBA);
    EXPECT_EQ(screen().char_at(5, 11), 0xBA);
    EXPECT_EQ(screen().char_at(6, 10), 0xC8);
    EXPECT_EQ(screen().char_at(6, 11), 0xBC);
    EXPECT_EQ(screen().attribute_at(4, 11), 0x17);
    // Drawing a frame must leave the screen's cursor where the caller had it.
    EXPECT_EQ(screen().cursor_row(), 20);
    EXPECT_EQ(screen().cursor_column(), 20);
}

TEST_F(WindowManager, AFrameOneColumnWideStaysInItsColumn) {
    fill_pattern();
    // The left and right sides fall on the same column here. The test leaves open which characters
    // win and checks that no neighbouring column is touched.
    draw_frame(video(), 3, 10, 5, 10, 7, 1, FrameKind{FrameKind::kSingle, 0});
    for (auto [row, column] : cells_off_pattern())
        EXPECT_EQ(column, 10) << row;
}

TEST_F(WindowManager, SingleAndCharacterFrames) {
    draw_frame(video(), 0, 0, 2, 4, 7, 0, FrameKind{FrameKind::kSingle, 0});
    EXPECT_EQ(screen().row_text(0, 0, 5), "\xDA\xC4\xC4\xC4\xBF");
    EXPECT_EQ(screen().row_text(1, 0, 5), "\xB3   \xB3");
    EXPECT_EQ(screen().row_text(2, 0, 5), "\xC0\xC4\xC4\xC4\xD9");
    // The second value in FrameKind is the character used for corners and sides alike in this kind
    // of frame; the line styles are given 0.
    draw_frame(video(), 5, 0, 7, 2, 7, 0, FrameKind{FrameKind::kCharacter, '*'});
    EXPECT_EQ(screen().row_text(5, 0, 3), "***");
    EXPECT_EQ(screen().row_text(6, 0, 3), "* *");
    EXPECT_EQ(screen().row_text(7, 0, 3), "***");
}

// ---- Rectangle copies ---------------------------------------------------------------

TEST_F(WindowManager, RectangleCopiesLeaveOutWhatLiesOffTheScreen) {
    fill_pattern();
    // Rows -1 to 1, columns 78 to 81: only rows 0-1, columns 78-79 are on the screen.
    std::vector<uint16_t> cells(3 * 4, 0x0101);
    // The buffer is laid out for the whole 3 x 4 rectangle, also where it is off the screen. Row
    // 0, column 78 is thus at index 1 * 4 + 0 = 4, and row 1, column 79 at 2 * 4 + 1 = 9.
    ASSERT_EQ(save_screen_rect(video(), -1, 78, 1, 81, cells.data()), 0);
    // Positions off the screen are skipped and keep the 0x0101 they were filled with.
    EXPECT_EQ(cells[0], 0x0101);
    EXPECT_EQ(cells[4], pattern_cell(0, 78));
    EXPECT_EQ(cells[5], pattern_cell(0, 79));
    EXPECT_EQ(cells[6], 0x0101);
    EXPECT_EQ(cells[9], pattern_cell(1, 79));
    std::vector<uint16_t> blank(12, 0x0720);
    // Restoring reads the same layout, so a buffer filled by a save with the same corners fits it.
    ASSERT_EQ(restore_screen_rect(video(), -1, 78, 1, 81, blank.data()), 0);
    std::vector<std::pair<int, int>> expected = {{0, 78}, {0, 79}, {1, 78}, {1, 79}};
    EXPECT_EQ(cells_off_pattern(), expected);
}

TEST_F(WindowManager, WholeRowsCopyAsOneBlock) {
    fill_pattern();
    std::vector<uint16_t> cells(2 * 80);
    ASSERT_EQ(save_screen_rect(video(), 23, 0, 24, 79, cells.data()), 0);
    EXPECT_EQ(cells[0], pattern_cell(23, 0));
    // Two full rows lie one after the other, so the last cell is at 80 + 79 = 159.
    EXPECT_EQ(cells[159], pattern_cell(24, 79));
}

TEST_F(WindowManager, SwappingTwiceChangesNothing) {
    fill_pattern();
    std::vector<uint16_t> cells(4, 0x1E41);
    // The buffer goes to the screen and the old screen cells come back in it, row by row: cell 2,
    // 2 is at index 3. This takes the desk because it needs memory for a working buffer, the
    // allocation that the failing closes run out of.
    ASSERT_EQ(swap_screen_rect(desk(), 1, 1, 2, 2, cells.data()), 0);
    EXPECT_EQ(video_cell(2, 2), 0x1E41);
    EXPECT_EQ(cells[3], pattern_cell(2, 2));
    ASSERT_EQ(swap_screen_rect(desk(), 1, 1, 2, 2, cells.data()), 0);
    EXPECT_TRUE(cells_off_pattern().empty());
}

}  // namespace
}  // namespace zobrik
