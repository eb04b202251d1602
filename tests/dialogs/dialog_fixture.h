// A headless machine for the dialog tests: typed keys, the screen as a
// dialog left it, snapshots of the screen taken while a dialog is up, and a
// run's end caught as an exception.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/dialog_state.h"
#include "platform/clock.h"
#include "platform/signals.h"
#include "run/run_end.h"
#include "screen/headless_fixture.h"
#include "windows/pick_list.h"

namespace zobrik::test {

// What end_run would have ended the process with.
struct RunEnded {
    int code;
};

// The screen at one moment: characters and attributes of every cell.
struct Snapshot {
    std::vector<std::string> rows;
    std::vector<std::vector<uint8_t>> attributes;
    std::string text(int row, int column, int count) const {
        return rows[static_cast<std::size_t>(row)].substr(static_cast<std::size_t>(column),
                                                          static_cast<std::size_t>(count));
    }
    uint8_t attribute(int row, int column) const {
        return attributes[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }
    // The characters of a row from a column on, trailing blanks dropped.
    std::string trimmed(int row, int column = 0) const {
        std::string t =
            rows[static_cast<std::size_t>(row)].substr(static_cast<std::size_t>(column));
        return t.substr(0, t.find_last_not_of(' ') + 1);
    }
};

// Dialogs wait for keys without a way in for a test, but they read the clock
// when they pause after drawing (a button bar's 0.2 seconds) and when they
// beep.  The spy clock takes a snapshot of the screen at the first reading
// after it was armed and at the first reading after every new bell.
class DialogTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        reset_dialog_state();
        spy_ = this;
        set_clock_source(spy_clock);
        set_end_run_hook([](int code) { throw RunEnded{code}; });
    }
    void TearDown() override {
        set_clock_source(nullptr);
        spy_ = nullptr;
        reset_dialog_state();
        HeadlessTest::TearDown();
    }
    static void reset_dialog_state() {
        dialog_state = DialogState{};
        pick_depth = 0;
        set_end_run_hook(nullptr);
        set_exit_cleanup(nullptr);
        clear_signal_requests();
    }

    // The next clock reading takes a snapshot.
    void arm_snapshot() { armed_ = true; }
    const std::vector<Snapshot>& snapshots() const { return snapshots_; }
    const Snapshot& last_snapshot() const { return snapshots_.back(); }

    static Snapshot take_snapshot() {
        Snapshot shot;
        for (int row = 0; row < 25; ++row) {
            std::string text;
            std::vector<uint8_t> colours;
            for (int column = 0; column < 80; ++column) {
                const uint16_t cell = video_cell(row, column);
                text += static_cast<char>(cell & 0xFF);
                colours.push_back(static_cast<uint8_t>(cell >> 8));
            }
            shot.rows.push_back(text);
            shot.attributes.push_back(colours);
        }
        return shot;
    }

  private:
    static ClockReading spy_clock() {
        if (spy_ && (spy_->armed_ || spy_->screen().bells() != spy_->bells_seen_)) {
            spy_->armed_ = false;
            spy_->bells_seen_ = spy_->screen().bells();
            spy_->snapshots_.push_back(take_snapshot());
        }
        return system_clock_reading();
    }

    static inline DialogTest* spy_ = nullptr;
    bool armed_ = false;
    int bells_seen_ = 0;
    std::vector<Snapshot> snapshots_;
};

// The same without a terminal: no box can open, every dialog asks on the
// bare screen.
class ConsoleDialogTest : public DialogTest {
  protected:
    HeadlessOptions options() const override { return {.can_show = false}; }
};

}  // namespace zobrik::test
