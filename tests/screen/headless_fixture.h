// A headless machine for a screen test, with the screen, keyboard, desk and
// console built on it: each test has its own, and nothing is shared between
// tests or between two machines of one test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/ui.h"
#include "platform/clock.h"
#include "platform/headless_screen.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "windows/window_manager.h"

namespace zobrik::test {

// Everything a question needs, on one headless machine.
struct HeadlessDesk {
    explicit HeadlessDesk(HeadlessOptions options, Clock& clock_in = system_clock())
        : headless(options),
          screen(headless.machine(), clock_in),
          keyboard(headless.machine(), screen),
          desk(screen, keyboard),
          console(headless.machine()),
          ui(desk, console) {}
    HeadlessScreen headless;
    Screen screen;
    Keyboard keyboard;
    Desk desk;
    Console console;
    Ui ui;
};

class HeadlessTest : public ::testing::Test {
  protected:
    void SetUp() override { rig_ = std::make_unique<HeadlessDesk>(options(), clock()); }
    void TearDown() override { rig_.reset(); }
    virtual HeadlessOptions options() const { return {}; }
    virtual Clock& clock() { return system_clock(); }

    HeadlessScreen& screen() { return rig_->headless; }
    Machine& machine() { return rig_->headless.machine(); }
    Screen& video() { return rig_->screen; }
    Keyboard& keyboard() { return rig_->keyboard; }
    Desk& desk() { return rig_->desk; }
    Ui& ui() { return rig_->ui; }

    uint16_t video_cell(int row, int column) const {
        return rig_->headless.machine().cell(row, column);
    }
    void set_video_cell(int row, int column, uint16_t cell) {
        machine().set_cell_at(row * kScreenColumns + column, cell);
    }

    // Fills the screen with a pattern of letters and colours that changes
    // from cell to cell, so that a restored area can be told from a cleared
    // one.  Its colours (on light grey) are none that the tests paint.
    void fill_pattern() {
        for (int row = 0; row < 25; ++row)
            for (int column = 0; column < 80; ++column)
                set_video_cell(row, column, pattern_cell(row, column));
    }
    static uint16_t pattern_cell(int row, int column) {
        int cell = row * 80 + column;
        return static_cast<uint16_t>(('A' + cell % 26) | (0x70 + cell % 7 + 1) << 8);
    }
    // The cells that differ from the pattern, as "row,column" entries.
    std::vector<std::pair<int, int>> cells_off_pattern() const {
        std::vector<std::pair<int, int>> off;
        for (int row = 0; row < 25; ++row)
            for (int column = 0; column < 80; ++column)
                if (video_cell(row, column) != pattern_cell(row, column))
                    off.emplace_back(row, column);
        return off;
    }

  private:
    std::unique_ptr<HeadlessDesk> rig_;
};

}  // namespace zobrik::test
