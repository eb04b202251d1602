// A headless machine for the dialog tests: typed keys, the screen as a
// dialog left it, and snapshots of the screen taken while a dialog is up.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/dialog_state.h"
#include "platform/clock.h"
#include "platform/signals.h"
#include "screen/headless_fixture.h"
#include "windows/pick_list.h"

namespace zobrik::test {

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
// when they pause after drawing (a button bar's 0.2 seconds), and they beep.
// The spy clock takes a snapshot of the screen at the first reading after it
// was armed; every bell takes one as it rings.
class DialogTest : public HeadlessTest {
  protected:
    void SetUp() override {
        clear_signal_requests();
        HeadlessTest::SetUp();
        screen().on_bell([this] { spy_.look(); });
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        clear_signal_requests();
    }
    Clock& clock() override { return spy_; }

    // Runs `action` where the key waits' break check would open the
    // interrupt dialog (the request stays raised, as no dialog answered it).
    void on_break_dialog(std::function<void()> action) {
        break_spy_.action = std::move(action);
        keyboard().set_break_handler(&break_spy_);
    }

    // The next clock reading takes a snapshot.
    void arm_snapshot() { spy_.armed = true; }
    const std::vector<Snapshot>& snapshots() const { return spy_.snapshots; }
    const Snapshot& last_snapshot() const { return spy_.snapshots.back(); }

    Snapshot take_snapshot() { return snapshot_of(screen()); }

    // The screen as `show` leaves it while it waits for its first key (one
    // "x" is typed for that key): the break check of that wait takes it.
    Snapshot shot_at_first_key(const std::function<void()>& show) {
        Snapshot shot;
        on_break_dialog([&] { shot = take_snapshot(); });
        keyboard().request_break();
        screen().pause();  // what the box finds when it empties the keyboard
        screen().pause();  // and when it first looks for the key
        screen().type("x");
        show();
        break_spy_.action = nullptr;  // it held `shot`, which goes now
        return shot;
    }

  private:
    static Snapshot snapshot_of(const HeadlessScreen& headless) {
        Snapshot shot;
        for (int row = 0; row < 25; ++row) {
            std::string text;
            std::vector<uint8_t> colours;
            for (int column = 0; column < 80; ++column) {
                text += static_cast<char>(headless.char_at(row, column));
                colours.push_back(headless.attribute_at(row, column));
            }
            shot.rows.push_back(text);
            shot.attributes.push_back(colours);
        }
        return shot;
    }

    struct SpyClock final : Clock {
        explicit SpyClock(DialogTest& test) : test_(test) {}
        ClockReading now() override {
            look();
            return system_clock().now();
        }
        int64_t milliseconds() override {
            look();
            return system_clock().milliseconds();
        }
        void pause(int ms) override { system_clock().pause(ms); }
        void look() {
            const int bells = test_.screen().bells();
            if (armed || bells != bells_seen) {
                armed = false;
                bells_seen = bells;
                snapshots.push_back(snapshot_of(test_.screen()));
            }
        }
        DialogTest& test_;
        bool armed = false;
        int bells_seen = 0;
        std::vector<Snapshot> snapshots;
    };
    SpyClock spy_{*this};

    struct BreakSpy final : BreakHandler {
        std::function<void()> action;
        void on_break_request() override {
            if (action) action();
        }
    };
    BreakSpy break_spy_;
};

// The same without a terminal: no box can open, every dialog asks on the
// bare screen.
class ConsoleDialogTest : public DialogTest {
  protected:
    HeadlessOptions options() const override { return {.can_show = false}; }
};

}  // namespace zobrik::test
