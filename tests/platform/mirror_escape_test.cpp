// Standard output mirrored into the video memory: the progress line's
// erasing moves act there as on the terminal, so a box opened later shows
// the screen as the terminal did.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/headless_screen.h"
#include "platform/machine.h"

namespace zobrik {
namespace {

TEST(MirrorEscapes, AnErasedNameLeavesNoTrace) {
    HeadlessScreen screen;
    screen.machine().mirror_output("\nheading:\nA.TXT           B.TXT           ");
    screen.machine().mirror_output("\r\x1b[16C\x1b[J");
    screen.machine().mirror_output("C.TXT           ");
    EXPECT_EQ(screen.row_text(2, 0, 40), "A.TXT           C.TXT                   ");
    EXPECT_EQ(screen.cursor_row(), 2);
    EXPECT_EQ(screen.cursor_column(), 32);
}

TEST(MirrorEscapes, UpRowsThenClearToTheEndOfTheScreen) {
    HeadlessScreen screen;
    screen.machine().mirror_output("one\ntwo\nthree");
    screen.machine().mirror_output("\x1b[2A\r\x1b[J");
    EXPECT_EQ(screen.row_text(0, 0, 5), "     ");
    EXPECT_EQ(screen.row_text(2, 0, 5), "     ");
    EXPECT_EQ(screen.cursor_row(), 0);
    screen.machine().mirror_output("\x1b[1;5Hx");  // a sequence it does not act on leaves no glyph
    EXPECT_EQ(screen.row_text(0, 0, 2), "x ");
}

}  // namespace
}  // namespace zobrik
