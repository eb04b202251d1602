// The pick list: paging, scrolling, wrapping, letters, the mouse, frames.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "dialogs/dialog_fixture.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "windows/pick_list.h"

namespace zobrik::test {
namespace {

constexpr const char* kUp = "\x1b[A";
constexpr const char* kDown = "\x1b[B";
constexpr const char* kPgUp = "\x1b[5~";
constexpr const char* kPgDn = "\x1b[6~";
constexpr const char* kHome = "\x1b[H";
constexpr const char* kEnd = "\x1b[F";
// Every item begins with "I": no letter picks one, each beeps, and the spy
// takes the screen.
constexpr const char* kLook = "z";

std::string times(const char* key, int count) {
    std::string keys;
    for (int i = 0; i < count; ++i)
        keys += key;
    return keys;
}

// Forty items and fifteen rows, in a double frame at row 2, column 30.
class PickList40 : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        for (int i = 0; i < 40; ++i) {
            char text[16];
            std::snprintf(text, sizeof text, "Item %02d", i);
            names_.push_back(text);
        }
        for (const std::string& name : names_)
            items_.push_back(name.c_str());
    }
    int16_t pick(int16_t count = 40, int16_t rows = 15) {
        return pick_list(desk(), 2, 30, items_.data(), count, rows, 7, 1, -2, " Select a BBS ", 0,
                         nullptr);
    }
    // The items shown on the item rows (rows 3 to 17, from column 31) and
    // the row of the bar (reversed colours, 1 on 7).
    struct Page {
        int first = -1, last = -1, bar = -1;
    };
    static Page page_of(const Snapshot& shot) {
        Page page;
        for (int row = 0; row < 15; ++row) {
            const int number = std::stoi(shot.text(3 + row, 36, 2));
            if (row == 0) page.first = number;
            page.last = number;
            if (shot.attribute(3 + row, 31) == 0x71) page.bar = row;
        }
        return page;
    }
    std::vector<std::string> names_;
    std::vector<const char*> items_;
};

struct PageCase {
    const char* name;
    std::string keys;  // then kLook
    int first, bar;    // the page shown and the bar's row on it
    int16_t chosen;    // Enter then
};

class PickListPages : public PickList40, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PickListPages, ShowThePageAndChooseTheBarsItem) {
    const PageCase& c = GetParam();
    screen().type(c.keys);
    screen().type(kLook);
    screen().type("\r");
    EXPECT_EQ(pick(), c.chosen);
    ASSERT_EQ(snapshots().size(), 1u);
    const Page page = page_of(last_snapshot());
    EXPECT_EQ(page.first, c.first);
    EXPECT_EQ(page.last, c.first + 14);
    EXPECT_EQ(page.bar, c.bar);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PickListPages,
    ::testing::Values(
        PageCase{"EndShowsTheLastPage", kEnd, 25, 14, 39},
        PageCase{"HomeShowsTheFirstPage", std::string(kEnd) + kHome, 0, 0, 0},
        PageCase{"PageDownKeepsTheBarsRow", times(kDown, 5) + kPgDn, 15, 5, 20},
        PageCase{"PageDownNearTheEndShowsTheLastPage", times(kDown, 5) + kPgDn + kPgDn, 25, 14, 39},
        PageCase{"PageUpNearTheTopShowsTheFirstPage", times(kDown, 5) + kPgDn + kPgUp, 0, 0, 0},
        PageCase{"PageUpKeepsTheBarsRow", std::string(kEnd) + times(kUp, 9) + kPgUp, 10, 5, 15},
        PageCase{"DownOnTheLastRowScrollsByOne", times(kDown, 15), 1, 14, 15},
        PageCase{"UpAfterScrollingMovesWithinThePage", times(kDown, 20) + kUp, 6, 13, 19},
        PageCase{"UpOnTheFirstRowScrollsBack", times(kDown, 20) + times(kUp, 15), 5, 0, 5},
        PageCase{"TheBlankIsDown", "       ", 0, 7, 7}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(PickList40, EscLeavesTheScreenAsItWas) {
    fill_pattern();
    video().set_cursor(20, 5);
    screen().type(times(kDown, 20) + kPgDn);
    screen().type("\x1b");
    EXPECT_EQ(pick(), -1);
    EXPECT_TRUE(cells_off_pattern().empty());
    EXPECT_EQ(screen().cursor_row(), 20);
    EXPECT_EQ(screen().cursor_column(), 5);
    EXPECT_FALSE(screen().cursor_hidden());
    EXPECT_FALSE(screen().showing()) << "the screen is given back";
    EXPECT_EQ(desk().pick_depth, 0);
}

TEST_F(PickList40, TheBoxHasItsFrameAndTitle) {
    screen().type(kLook);
    screen().type("\r");
    EXPECT_EQ(pick(), 0);
    const Snapshot& shot = last_snapshot();
    // The title (14) is wider than the items (7): the box is 16 wide.
    EXPECT_EQ(static_cast<uint8_t>(shot.text(2, 30, 1)[0]), 0xC9);
    EXPECT_EQ(static_cast<uint8_t>(shot.text(2, 45, 1)[0]), 0xBB);
    EXPECT_EQ(static_cast<uint8_t>(shot.text(18, 30, 1)[0]), 0xC8);
    EXPECT_EQ(shot.text(2, 31, 14), " Select a BBS ");
    EXPECT_EQ(shot.attribute(4, 31), 0x17);
    EXPECT_EQ(shot.attribute(3, 44), 0x71) << "the bar spans the item columns";
}

TEST_F(PickList40, ThreeItemsWrapAndDoNotPage) {
    for (auto [keys, chosen] : {std::pair{times(kDown, 3), 0}, std::pair{std::string(kUp), 2}}) {
        screen().type(keys + "\r");
        EXPECT_EQ(pick(3, 3), chosen) << keys;
    }
    const int bells = screen().bells();
    screen().type(std::string(kPgUp) + kPgDn + "\r");
    EXPECT_EQ(pick(3, 3), 0);
    EXPECT_EQ(screen().bells(), bells + 2) << "Page Up and Page Down only beep";
}

class PickListLetters : public DialogTest {
  protected:
    int16_t pick(std::vector<const char*> items) {
        return pick_list(desk(), 5, 5, items.data(), static_cast<int16_t>(items.size()),
                         static_cast<int16_t>(items.size()), 7, 1, -2, "", 0, nullptr);
    }
};

TEST_F(PickListLetters, DistinctLettersMoveTheBarOthersBeep) {
    screen().type("z");
    screen().type("b\r");
    EXPECT_EQ(pick({"Alpha", " bravo", "Golf"}), 1);
    EXPECT_EQ(screen().bells(), 1) << "z beeps, b does not";
    screen().type("a\r");
    EXPECT_EQ(pick({"Apple", "apricot", "Golf"}), 0);
    EXPECT_EQ(screen().bells(), 2) << "with two items on A every letter beeps";
}

TEST_F(PickListLetters, FramesOfEveryKind) {
    const char* items[] = {"one", "two"};
    for (auto [frame, corner] : {std::pair{-1, 0xDA}, std::pair{-2, 0xC9}, std::pair{35, 0x23}}) {
        screen().type("z");
        screen().type("\r");
        pick_list(desk(), 5, 5, items, 2, 2, 7, 1, static_cast<int16_t>(frame), "", 0, nullptr);
        EXPECT_EQ(static_cast<uint8_t>(last_snapshot().text(5, 5, 1)[0]), corner) << frame;
    }
    screen().type("z");
    screen().type("\r");
    pick_list(desk(), 5, 5, items, 2, 2, 7, 1, 0, " A long title ", 1, nullptr);
    // No frame, the title below the items, the box as wide as the title.
    EXPECT_EQ(last_snapshot().text(5, 5, 3), "one");
    EXPECT_EQ(last_snapshot().text(7, 5, 14), " A long title ");
    EXPECT_EQ(last_snapshot().attribute(5, 18), 0x71);
}

TEST_F(PickListLetters, ANoteShowsWhileItsItemIsHighlighted) {
    const char* items[] = {"one", "two"};
    const ItemNote notes[] = {{"the first", 14, 0, 22, 2}, {"the second", 14, 0, 22, 2}};
    fill_pattern();
    screen().type(kDown);
    screen().type("z");
    screen().type("\r");
    EXPECT_EQ(pick_list(desk(), 5, 5, items, 2, 2, 7, 1, -2, "", 0, notes), 1);
    EXPECT_EQ(last_snapshot().text(22, 2, 10), "the second");
    EXPECT_EQ(last_snapshot().attribute(22, 2), 0x0E);
    EXPECT_TRUE(cells_off_pattern().empty()) << "the note's row is put back";
}

class PickListMouse : public PickList40 {
  protected:
    HeadlessOptions options() const override { return {.mouse = true}; }
    void SetUp() override {
        PickList40::SetUp();
        ASSERT_EQ(keyboard().detect_mouse(), -1);
    }
    // The list reads the mouse once a pass and looks for input then too: a
    // report typed after these pauses reaches it only once it has taken
    // every key before.
    void settle(std::size_t keys) {
        for (std::size_t i = 0; i < 2 * keys + 2; ++i)
            screen().pause();
    }
};

TEST_F(PickListMouse, TheBarFollowsThePointerOverTheItems) {
    // Item 14 on the last row, Down scrolls to item 15; the pointer on the
    // first item row then makes item 1 current.
    screen().type(times(kDown, 15));
    settle(15);
    screen().mouse(3, 35, false, false);
    settle(1);
    screen().type("\r");
    EXPECT_EQ(pick(), 1);
    // Scrolled to item 20 (first item 6), Up moves within the page; the
    // pointer on the first row then makes item 6 current.
    screen().type(times(kDown, 20) + kUp);
    settle(21);
    screen().mouse(3, 35, false, false);
    settle(1);
    screen().type("\r");
    EXPECT_EQ(pick(), 6);
}

TEST_F(PickListMouse, ALeftClickChoosesTheHighlightedItem) {
    screen().mouse(6, 33, false, false);
    settle(1);
    screen().mouse(6, 33, true, false);
    EXPECT_EQ(pick(), 3);
}

struct ClickCase {
    const char* name;
    int row;
    int16_t item;
};

void PrintTo(const ClickCase& c, std::ostream* out) {
    *out << c.name;
}

class PickListClick : public PickListMouse, public ::testing::WithParamInterface<ClickCase> {};

// No motion report comes before the press: the item under it is chosen,
// not the one highlighted.
TEST_P(PickListClick, ChoosesTheItemUnderAClickWithoutAMotionFirst) {
    screen().type("\x1b[<0;34;" + std::to_string(GetParam().row + 1) + "M");
    EXPECT_EQ(pick(), GetParam().item);
}

INSTANTIATE_TEST_SUITE_P(Rows, PickListClick,
                         ::testing::Values(ClickCase{"FirstRow", 3, 0},
                                           ClickCase{"FourthRow", 6, 3},
                                           ClickCase{"LastRow", 17, 14}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(PickListMouse, AClickOutsideTheItemsDoesNothing) {
    screen().mouse(1, 33, true, false);
    settle(1);
    screen().mouse(1, 33, false, false);
    settle(1);
    screen().type(std::string(kDown) + "\r");
    EXPECT_EQ(pick(), 1);
}

class PickListNoTerminal : public ConsoleDialogTest {};

TEST_F(PickListNoTerminal, IsNotShownWithoutATerminal) {
    const char* items[] = {"one", "two"};
    EXPECT_EQ(pick_list(desk(), 5, 5, items, 2, 2, 7, 1, -2, "", 0, nullptr), kPickListNotShown);
    EXPECT_EQ(desk().pick_depth, 0);
}

}  // namespace
}  // namespace zobrik::test
