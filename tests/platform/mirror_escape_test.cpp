// Standard output mirrored into the video memory: the progress line's
// erasing moves act there as on the terminal, so a box opened later shows
// the screen as the terminal did.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/headless_screen.h"
#include "platform/machine_internal.h"

namespace zobrik {
namespace {

void mirror(std::string_view text) {
    for (char c : text)
        mirror_output_byte(static_cast<uint8_t>(c));
}

TEST(MirrorEscapes, AnErasedNameLeavesNoTrace) {
    HeadlessScreen screen;
    mirror("\nheading:\nA.TXT           B.TXT           ");
    mirror("\r\x1b[16C\x1b[J");
    mirror("C.TXT           ");
    EXPECT_EQ(screen.row_text(2, 0, 40), "A.TXT           C.TXT                   ");
    EXPECT_EQ(screen.cursor_row(), 2);
    EXPECT_EQ(screen.cursor_column(), 32);
}

TEST(MirrorEscapes, UpRowsThenClearToTheEndOfTheScreen) {
    HeadlessScreen screen;
    mirror("one\ntwo\nthree");
    mirror("\x1b[2A\r\x1b[J");
    EXPECT_EQ(screen.row_text(0, 0, 5), "     ");
    EXPECT_EQ(screen.row_text(2, 0, 5), "     ");
    EXPECT_EQ(screen.cursor_row(), 0);
    mirror("\x1b[1;5Hx");  // a sequence it does not act on leaves no glyph
    EXPECT_EQ(screen.row_text(0, 0, 2), "x ");
}

}  // namespace
}  // namespace zobrik
