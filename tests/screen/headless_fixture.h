// A headless machine for a screen test, with the program-wide state of the
// screen and window layers back at its start values before and after.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/break_hooks.h"
#include "platform/clock.h"
#include "platform/headless_screen.h"
#include "screen/keyboard.h"
#include "windows/cell_buffers.h"
#include "windows/mouse_pointer.h"
#include "windows/shadows.h"
#include "windows/window_manager.h"

namespace zobrik::test {

inline void reset_screen_state() {
    while (current_window)
        close_window(current_window);
    enable_shadows(0, 0, 0, 0);
    fail_allocation_after(-1);
    mouse_present = 0;
    pointer_level = -1;
    restore_break_hooks();
    break_requested = 0;
    break_check_enabled = 1;
    break_dialog = nullptr;
    set_clock_source(nullptr);
}

class HeadlessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_screen_state();
        screen_ = std::make_unique<HeadlessScreen>(options());
    }
    void TearDown() override {
        reset_screen_state();
        screen_.reset();
    }
    virtual HeadlessOptions options() const { return {}; }
    HeadlessScreen& screen() { return *screen_; }

    // Fills the screen with a pattern of letters and colours that changes
    // from cell to cell, so that a restored area can be told from a cleared
    // one.  Its colours (on light grey) are none that the tests paint.
    void fill_pattern() {
        for (int row = 0; row < 25; ++row)
            for (int column = 0; column < 80; ++column) {
                uint16_t cell = pattern_cell(row, column);
                uint8_t* video = video_memory() + (row * 80 + column) * 2;
                video[0] = static_cast<uint8_t>(cell & 0xFF);
                video[1] = static_cast<uint8_t>(cell >> 8);
            }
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
    std::unique_ptr<HeadlessScreen> screen_;
};

}  // namespace zobrik::test
