// Standard output mirrored into the video memory: the progress line's
// erasing moves act there as on the terminal, so a box opened later shows
// the screen as the terminal did.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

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

struct MirrorCase {
    const char* name;
    std::vector<std::string> pieces;  // written one after another
    std::string cells;                // row 0 from column 0 on
    int column;                       // the cursor's after them
};

void PrintTo(const MirrorCase& c, std::ostream* out) {
    *out << c.name;
}

// A UTF-8 name takes one cell a character, in its code page 437 form, so
// that a box opened later shows it as the terminal did and the progress
// line's columns hold.
const MirrorCase kMirrorCases[] = {
    {"Accents", {"caf\xc3\xa9_r\xc3\xa9sum\xc3\xa9.cap|"}, "caf\x82_r\x82sum\x82.cap|", 16},
    {"SplitBetweenWrites", {"caf\xc3", "\xa9|"}, "caf\x82|", 5},
    {"NoFormIsAQuestionMark", {"\xe2\x82\xac|"}, "?|", 2},
    {"Latin1StaysAByte", {"caf\xe9|"}, "caf\xe9|", 5},
    {"CutSequenceStaysBytes", {"\xc3|"}, "\xc3|", 2},
};

class MirrorUtf8 : public ::testing::TestWithParam<MirrorCase> {};

TEST_P(MirrorUtf8, OneCellACharacter) {
    HeadlessScreen screen;
    for (const std::string& piece : GetParam().pieces)
        screen.machine().mirror_output(piece);
    EXPECT_EQ(screen.row_text(0, 0, static_cast<int>(GetParam().cells.size())), GetParam().cells);
    EXPECT_EQ(screen.cursor_column(), GetParam().column);
}

INSTANTIATE_TEST_SUITE_P(Names, MirrorUtf8, ::testing::ValuesIn(kMirrorCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace zobrik
