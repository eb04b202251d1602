// Cursor moves and shapes, the display kind, the error beep.
#include <gtest/gtest.h>

#include "platform/machine.h"
#include "screen/headless_fixture.h"
#include "screen/video.h"
#include "windows/sound_and_keys.h"

namespace zobrik {
namespace {

class Cursor : public test::HeadlessTest {};

TEST_F(Cursor, ShapesAndTheirRefusal) {
    // The last two arguments are the first and last scan line. 14 is refused and 13 accepted
    // further down, and a refusal leaves the earlier shape in force.
    EXPECT_EQ(video().set_cursor_shape(0, 6, 14), -1);
    EXPECT_EQ(machine().cursor_shape(), 0x0607);
    EXPECT_EQ(video().set_cursor_shape(0, -1, 5), -1);
    EXPECT_EQ(video().set_cursor_shape(0, 0, 13), 0);
    EXPECT_EQ(machine().cursor_shape(), 0x000D);
    video().hide_cursor();
    EXPECT_TRUE(screen().cursor_hidden());
    // This sets the standard shape; it does not bring back the 0 to 13 shape that was in force
    // before hiding.
    video().normal_cursor();
    EXPECT_FALSE(screen().cursor_hidden());
    EXPECT_EQ(machine().cursor_shape(), 0x0607);
    EXPECT_EQ(video().is_monochrome(), 0);
}

class MonochromeCursor : public test::HeadlessTest {
  protected:
    HeadlessOptions options() const override {
        HeadlessOptions o;
        o.monochrome = true;
        return o;
    }
};

TEST_F(MonochromeCursor, NormalShapeIsOneLineLower) {
    EXPECT_EQ(video().is_monochrome(), 1);
    video().hide_cursor();
    video().normal_cursor();
    EXPECT_EQ(machine().cursor_shape(), 0x0B0C);
}

TEST_F(Cursor, LeftStopsAtColumnZero) {
    video().set_cursor(4, 1);
    EXPECT_EQ(video().cursor_left(), 0);
    EXPECT_EQ(screen().cursor_column(), 0);
    // At the edge the move is refused; it does not go back to the row above.
    EXPECT_EQ(video().cursor_left(), -1);
    EXPECT_EQ(screen().cursor_column(), 0);
}

TEST_F(Cursor, RightRunsOnToTheNextRowButNotPastTheLast) {
    video().set_cursor(4, 78);
    EXPECT_EQ(video().cursor_right(), 0);
    EXPECT_EQ(screen().cursor_column(), 79);
    EXPECT_EQ(video().cursor_right(), 0);
    EXPECT_EQ(screen().cursor_row(), 5);
    EXPECT_EQ(screen().cursor_column(), 0);
    // The last cell of the screen has no next row, so the cursor stays.
    video().set_cursor(24, 79);
    EXPECT_EQ(video().cursor_right(), -1);
    EXPECT_EQ(screen().cursor_row(), 24);
    EXPECT_EQ(screen().cursor_column(), 79);
}

TEST_F(Cursor, BeepSoundsTheBell) {
    beep(desk());
    EXPECT_EQ(screen().bells(), 1);
}

}  // namespace
}  // namespace zobrik
