// Window shadows of every type on the headless machine.
#include <gtest/gtest.h>

#include <ostream>

#include <set>
#include <utility>
#include <vector>

#include "screen/headless_fixture.h"
#include "windows/boxes.h"
#include "windows/shadows.h"
#include "windows/window_manager.h"

namespace zobrik {
namespace {

using Cell = std::pair<int, int>;
using CellSet = std::set<Cell>;

// Each test fills the screen with a known pattern and compares sets of cells with it. changed()
// holds all that differ, the box included, and shadowed() those that were merely recoloured.
class Shadows : public test::HeadlessTest {
  protected:
    // A framed box whose outer rectangle is top, left, height x width.
    Window* box(int top, int left, int height, int width) {
        // open_box counts the interior, so the frame is taken off both sizes. A box less than 3
        // high or wide has to be opened without a frame instead.
        return open_box(desk(), static_cast<int16_t>(top), static_cast<int16_t>(left),
                        static_cast<int16_t>(height - 2), static_cast<int16_t>(width - 2), 7, 1, 2,
                        7, 1, "", 14, 1, "", 0, 0);
    }
    // Both ends are inclusive: rect(13, 29, 13, 54) is one row of 26 cells.
    static CellSet rect(int top, int left, int bottom, int right) {
        CellSet cells;
        for (int row = top; row <= bottom; ++row)
            for (int column = left; column <= right; ++column)
                cells.insert({row, column});
        return cells;
    }
    // The first set is taken by value, so the caller's own set is not changed.
    static CellSet merged(CellSet a, const CellSet& b) {
        a.insert(b.begin(), b.end());
        return a;
    }
    CellSet changed() const {
        // Going through a set lets the result be compared with merged strips whatever order the
        // cells come in.
        auto off = cells_off_pattern();
        return CellSet(off.begin(), off.end());
    }
    // Cells that keep their character and show the shadow colour 6 on 0.
    CellSet shadowed() const {
        // The low byte of the pattern cell is its character and 0x06 is colour 6 on 0. A pattern
        // cell that already had that colour would be counted too.
        CellSet cells;
        for (int row = 0; row < 25; ++row)
            for (int column = 0; column < 80; ++column)
                if (video_cell(row, column) ==
                    static_cast<uint16_t>((pattern_cell(row, column) & 0xFF) | 0x0600))
                    cells.insert({row, column});
        return cells;
    }
};

TEST_F(Shadows, TypeOneOfThe10_27_3_26BoxAndItsRestoring) {
    fill_pattern();
    // The arguments after the type are the shadow's two colours and its character, where 0 keeps
    // the characters already on the screen.
    enable_shadows(desk(), 1, 6, 0, 0);
    Window* w = box(10, 27, 3, 26);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->shadow, nullptr);
    EXPECT_EQ(w->shadow->state, 1);
    // The box covers rows 10 to 12 and columns 27 to 52. Its shadow falls one row down and two
    // columns to the right, and the corner at row 13 belongs to the bottom strip, so the side
    // strip stops at row 12.
    CellSet strips = merged(rect(13, 29, 13, 54), rect(11, 53, 12, 54));
    EXPECT_EQ(shadowed(), strips);
    EXPECT_EQ(changed(), merged(rect(10, 27, 12, 52), strips));
    // Closing must put back the cells under both strips as well as those under the box.
    ASSERT_EQ(close_window(desk(), w), 0);
    EXPECT_TRUE(changed().empty());
}

struct TypeCase {
    int type;
    CellSet strips;  // for the box at 8, 20, 5 x 12
};

void PrintTo(const TypeCase& c, std::ostream* out) {
    *out << "type " << c.type;
}

// The parameters are built outside the fixture, where its protected rect and merged cannot be
// reached, hence the local copies.
std::vector<TypeCase> type_cases() {
    auto rect = [](int top, int left, int bottom, int right) {
        CellSet cells;
        for (int row = top; row <= bottom; ++row)
            for (int column = left; column <= right; ++column)
                cells.insert({row, column});
        return cells;
    };
    auto both = [](CellSet a, const CellSet& b) {
        a.insert(b.begin(), b.end());
        return a;
    };
    // The box covers rows 8 to 12 and columns 20 to 31. Odd types take two sides that meet at a
    // corner: 1 below and right, 3 below and left, 5 above and left, 7 above and right. Even types
    // take one side and stop short at both ends: 2 below, 4 left, 6 above, 8 right. The type 2
    // strip is two columns in, 22 to 29, and the type 4 strip one row in, 9 to 11.
    return {
        {1, both(rect(13, 22, 13, 33), rect(9, 32, 12, 33))}, {2, rect(13, 22, 13, 29)},
        {3, both(rect(13, 18, 13, 29), rect(9, 18, 12, 19))}, {4, rect(9, 18, 11, 19)},
        {5, both(rect(7, 18, 7, 29), rect(8, 18, 11, 19))},   {6, rect(7, 22, 7, 29)},
        {7, both(rect(7, 22, 7, 33), rect(8, 32, 11, 33))},   {8, rect(9, 32, 11, 33)},
    };
}

class ShadowTypes : public Shadows, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(ShadowTypes, FallOnTheirSideAndGoAway) {
    const TypeCase& c = GetParam();
    fill_pattern();
    enable_shadows(desk(), static_cast<int16_t>(c.type), 6, 0, 0);
    Window* w = box(8, 20, 5, 12);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(shadowed(), c.strips) << "type " << c.type;
    // This catches cells outside the strips that were changed in some other way than by shadow
    // colours.
    EXPECT_EQ(changed(), merged(rect(8, 20, 12, 31), c.strips)) << "type " << c.type;
    ASSERT_EQ(close_window(desk(), w), 0);
    EXPECT_TRUE(changed().empty()) << "type " << c.type;
}

INSTANTIATE_TEST_SUITE_P(AllEight, ShadowTypes, ::testing::ValuesIn(type_cases()),
                         [](const auto& test_info) {
                             return "type" + std::to_string(test_info.param.type);
                         });

struct NoShadowCase {
    const char* name;
    int type;
    int top, left, height, width;
    int16_t state;  // 3 off the screen, 0 too small
};

void PrintTo(const NoShadowCase& c, std::ostream* out) {
    *out << c.name;
}

// A strip is one row high or two columns wide. A box in columns 60 to 78 would need 79 and 80, and
// one at column 1 would need -1 and 0. The one-sided types lose two columns or one row at each
// end, so 4 columns or 2 rows leave nothing to draw.
const NoShadowCase kNoShadowCases[] = {
    {"type 1 below a box on the last row", 1, 22, 10, 3, 20, 3},
    {"type 1 beside a box reaching column 78", 1, 5, 60, 4, 19, 3},
    {"type 5 above a box on the first row", 5, 0, 10, 3, 20, 3},
    {"type 3 left of a box at column 1", 3, 5, 1, 4, 10, 3},
    {"type 2 under a box 4 wide", 2, 5, 10, 4, 4, 0},
    {"type 4 beside a box 2 high", 4, 5, 10, 2, 10, 0},
    {"type 1 beside a box 1 wide", 1, 5, 10, 4, 1, 0},
};

class NoShadow : public Shadows, public ::testing::WithParamInterface<NoShadowCase> {};

TEST_P(NoShadow, OffTheScreenOrTooSmall) {
    const NoShadowCase& c = GetParam();
    fill_pattern();
    enable_shadows(desk(), static_cast<int16_t>(c.type), 6, 0, 0);
    // Frameless when the box is too small for a frame.
    Window* w = c.height >= 3 && c.width >= 3
                    ? box(c.top, c.left, c.height, c.width)
                    : open_box(desk(), static_cast<int16_t>(c.top), static_cast<int16_t>(c.left),
                               static_cast<int16_t>(c.height), static_cast<int16_t>(c.width), 7, 1,
                               0, 0, 0, "", 0, 0, "", 0, 0);
    ASSERT_NE(w, nullptr) << c.name;
    // While shadows are on, the window gets a record even if no shadow can be shown, and the state
    // tells why.
    ASSERT_NE(w->shadow, nullptr) << c.name;
    EXPECT_EQ(w->shadow->state, c.state) << c.name;
    // A shadow that does not fit is left out whole. The box reaching column 78 has room for its
    // bottom row up to column 79, yet nothing but the box itself changes.
    EXPECT_EQ(changed(), rect(c.top, c.left, c.top + c.height - 1, c.left + c.width - 1)) << c.name;
    ASSERT_EQ(close_window(desk(), w), 0);
    EXPECT_TRUE(changed().empty()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, NoShadow, ::testing::ValuesIn(kNoShadowCases),
                         [](const auto& test_info) {
                             return "case" + std::to_string(test_info.index);
                         });

TEST_F(Shadows, AppearCodes) {
    Shadow record{};
    record.height = 5;
    record.width = 5;
    // The check for shadows being off comes before those for size and place, and the record gets
    // no type.
    EXPECT_EQ(shadow_appear(desk(), &record), -3);  // shadows off
    EXPECT_EQ(record.type, 0);
    enable_shadows(desk(), 2, 6, 0, 0);
    // Type 2 leaves out two columns at each end, so a width of 4 has nothing left for the strip.
    record.width = 4;
    EXPECT_EQ(shadow_appear(desk(), &record), -4);
    record = Shadow{};
    // A one-row box on row 24 would cast its shadow on row 25, past the last row. That sets state
    // 3 as well as giving -2.
    record.top = 24;
    record.left = 10;
    record.height = 1;
    record.width = 10;
    EXPECT_EQ(shadow_appear(desk(), &record), -2);
    EXPECT_EQ(record.state, 3);
    // For a shadow off the screen, toggling just moves the state between 3 and 4.
    shadow_toggle(desk(), &record);
    EXPECT_EQ(record.state, 4);
    shadow_toggle(desk(), &record);
    EXPECT_EQ(record.state, 3);
    shadow_destroy(desk(), &record);
    EXPECT_EQ(record.type, 0);
    EXPECT_EQ(record.state, 0);
    attach_shadow(desk(), 1, 1, 5, 5, nullptr);  // nothing for a null record
}

TEST_F(Shadows, NoMemoryForTheStripsMeansNoShadow) {
    fill_pattern();
    enable_shadows(desk(), 1, 6, 0, 0);
    desk().fail_allocation_after(
        4);  // record, saved cells, shadow record, horizontal strip; vertical fails
    Window* w = box(5, 5, 4, 10);
    // Running out of memory for the shadow does not stop the box from opening.
    ASSERT_NE(w, nullptr);
    // The horizontal strip already had its memory, but half a shadow is not shown.
    EXPECT_EQ(w->shadow->state, 0);
    EXPECT_EQ(changed(), rect(5, 5, 8, 14));
    ASSERT_EQ(close_window(desk(), w), 0);
    EXPECT_TRUE(changed().empty());
}

TEST_F(Shadows, PaintedCharacterShadow) {
    fill_pattern();
    // With a character given, the strip is painted in place of the text under it: 0xB1 in colour 8
    // gives 0x08B1. shadowed() looks for kept characters and cannot be used here.
    enable_shadows(desk(), 8, 8, 0, 0xB1);
    Window* w = box(5, 5, 4, 10);
    for (int row = 6; row <= 7; ++row)
        for (int column = 15; column <= 16; ++column)
            EXPECT_EQ(video_cell(row, column), 0x08B1);
    // The box is 4 high from row 5, so the type 8 strip, one row in at each end, covers rows 6 and
    // 7.
    EXPECT_EQ(changed(), merged(rect(5, 5, 8, 14), rect(6, 15, 7, 16)));
    close_window(desk(), w);
    EXPECT_TRUE(changed().empty());
}

TEST_F(Shadows, CoveredBoxClosedLeavesTheUpperBoxAndItsShadow) {
    fill_pattern();
    enable_shadows(desk(), 1, 6, 0, 0);
    Window* first = box(3, 5, 6, 20);
    // The boxes overlap in rows 6 to 8 and columns 15 to 24, and the second also covers part of
    // the first one's shadow.
    Window* second = box(6, 15, 6, 20);
    ASSERT_TRUE(first && second);
    // A copy of the upper box is kept to show that closing the one beneath leaves its cells, frame
    // included, as they were.
    std::vector<uint16_t> second_cells;
    for (int row = 6; row < 12; ++row)
        for (int column = 15; column < 35; ++column)
            second_cells.push_back(video_cell(row, column));
    ASSERT_EQ(close_window(desk(), first), 0);
    CellSet second_strips = merged(rect(12, 17, 12, 36), rect(7, 35, 11, 36));
    EXPECT_EQ(shadowed(), second_strips);
    EXPECT_EQ(changed(), merged(rect(6, 15, 11, 34), second_strips));
    size_t i = 0;
    for (int row = 6; row < 12; ++row)
        for (int column = 15; column < 35; ++column)
            ASSERT_EQ(video_cell(row, column), second_cells[i++]);
    // The cells saved under the second box must no longer hold parts of the first, or they would
    // come back on the screen here.
    ASSERT_EQ(close_window(desk(), second), 0);
    EXPECT_TRUE(changed().empty());
}

TEST_F(Shadows, SwitchedOffWhileABoxIsOpenTheBoxKeepsItsShadow) {
    fill_pattern();
    enable_shadows(desk(), 1, 6, 0, 0);
    Window* first = box(3, 5, 6, 20);
    // Type 0 switches shadows off for boxes opened from now on; the record of an open box is not
    // touched.
    enable_shadows(desk(), 0, 0, 0, 0);
    EXPECT_EQ(first->shadow->state, 1);
    Window* second = box(14, 40, 4, 10);
    // With shadows off there is no record at all, unlike a shadow that merely does not fit.
    EXPECT_EQ(second->shadow, nullptr);
    ASSERT_EQ(close_window(desk(), second), 0);
    EXPECT_EQ(shadowed(), merged(rect(9, 7, 9, 26), rect(4, 25, 8, 26)));
    ASSERT_EQ(close_window(desk(), first), 0);
    EXPECT_TRUE(changed().empty());
}

TEST_F(Shadows, DeleteTakesAShownShadowOffTheScreen) {
    fill_pattern();
    enable_shadows(desk(), 1, 6, 0, 0);
    Shadow record;
    // A record can be used without a window: attach_shadow takes the outer rectangle and shows the
    // shadow at once.
    attach_shadow(desk(), 5, 5, 4, 10, &record);
    EXPECT_FALSE(shadowed().empty());
    shadow_delete(desk(), &record);
    EXPECT_EQ(record.state, 0);
    // The saved cells are released too, after they have been put back on the screen.
    EXPECT_TRUE(record.h_cells.empty());
    EXPECT_TRUE(changed().empty());
}

}  // namespace
}  // namespace zobrik
