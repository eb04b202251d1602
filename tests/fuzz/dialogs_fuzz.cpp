// The dialogs on the headless machine, fed any key stream (terminal bytes:
// keys, escape sequences, mouse reports, pauses at 0xFF): the field editor,
// the button bar and the pick list, and the questions built on them (the
// file confirmation, Too Long Line, the User Interrupt dialogs, Enter
// Filenames, the fatal error box and Hardware Problem), in their boxes and
// on the bare screen.  The clock is the target's own and never sleeps: a
// pause only moves its time on.  Checked: every one returns, with an answer
// it may give; the field editor hands back at most its length and writes
// only its own row of cells; every box, once closed, leaves every cell as
// it was, and the window shadows as they were.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/failure.h"
#include "dialogs/confirm_file.h"
#include "dialogs/critical_error.h"
#include "dialogs/enter_filenames.h"
#include "dialogs/fatal_error.h"
#include "dialogs/too_long_line.h"
#include "dialogs/ui.h"
#include "dialogs/user_interrupt.h"
#include "fuzz_input.h"
#include "platform/clock.h"
#include "platform/console_output.h"
#include "platform/headless_screen.h"
#include "screen/field_editor.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "windows/boxes.h"
#include "windows/button_bar.h"
#include "run/options.h"
#include "windows/pick_list.h"
#include "windows/window_manager.h"

namespace zobrik::fuzz {
namespace {

// A clock that never sleeps: a pause moves its time on at once, and every
// reading moves it on by a millisecond, so that no wait goes on for ever.
class InstantClock final : public Clock {
  public:
    ClockReading now() override {
        const int64_t ms = milliseconds();
        ClockReading reading{1994, 12, 25, 0, 0, 0, 0, 0};
        reading.hundredths = static_cast<int>(ms / 10 % 100);
        reading.seconds = static_cast<int>(ms / 1000 % 60);
        reading.minutes = static_cast<int>(ms / 60000 % 60);
        reading.hours = static_cast<int>(ms / 3600000 % 24);
        return reading;
    }
    int64_t milliseconds() override { return ++ms_; }
    void pause(int milliseconds) override { ms_ += milliseconds > 0 ? milliseconds : 1; }

  private:
    int64_t ms_ = 23 * 3600000 + 59 * 60000 + 59 * 1000;  // a wait runs across midnight
};

struct Rig {
    explicit Rig(HeadlessOptions options)
        : headless(options), screen(headless.machine(), clock), keyboard(headless.machine(), screen),
          desk(screen, keyboard), console(headless.machine()), ui(desk, console) {}
    InstantClock clock;
    HeadlessScreen headless;
    Screen screen;
    Keyboard keyboard;
    Desk desk;
    Console console;
    Ui ui;

    // A pattern that changes from cell to cell, so that a cell put back wrongly shows.
    void fill_pattern() {
        for (int cell = 0; cell < kScreenCells; ++cell)
            headless.machine().set_cell_at(
                cell, static_cast<uint16_t>(('A' + cell % 26) | (0x70 + cell % 7 + 1) << 8));
    }
    std::vector<uint16_t> cells() const {
        std::vector<uint16_t> all;
        for (int cell = 0; cell < kScreenCells; ++cell)
            all.push_back(const_cast<HeadlessScreen&>(headless).machine().cell_at(cell));
        return all;
    }
    void type(std::string_view keys) {
        std::size_t start = 0;
        while (start <= keys.size()) {
            std::size_t end = keys.find('\xFF', start);
            if (end == std::string_view::npos) end = keys.size();
            headless.type(keys.substr(start, end - start));
            if (end < keys.size()) headless.pause();
            start = end + 1;
        }
    }
};

std::string cells_changed(const std::vector<uint16_t>& before, const std::vector<uint16_t>& after,
                          int skip_row, int skip_from, int skip_to) {
    std::string changed;
    for (int cell = 0; cell < kScreenCells; ++cell) {
        const int row = cell / kScreenColumns, column = cell % kScreenColumns;
        if (row == skip_row && column >= skip_from && column < skip_to) continue;
        if (before[static_cast<std::size_t>(cell)] != after[static_cast<std::size_t>(cell)])
            changed += std::to_string(row) + "," + std::to_string(column) + " ";
    }
    return changed;
}

void fuzz_field(Input& input) {
    Rig rig(HeadlessOptions{});
    const auto length = static_cast<int16_t>(input.number(1, 72));
    const int row = input.number(0, 24);
    const int column = input.number(0, 79 - length);
    const int16_t start_empty = input.flag() ? 1 : 0;
    const int16_t upper = input.flag() ? 1 : 0;
    const std::string start(input.until('\0'));
    std::string text = start;
    const std::string keys(input.rest());
    rig.fill_pattern();
    rig.screen.set_cursor(static_cast<int16_t>(row), static_cast<int16_t>(column));
    const std::vector<uint16_t> before = rig.cells();
    rig.type(keys);
    const int16_t key = edit_field(rig.screen, rig.keyboard, length, text, start_empty, upper);
    FUZZ_CHECK(is_field_ending_key(key), "ended by key " + std::to_string(key) + ": " + shown(keys));
    // An untouched text comes back as it was, however long; an edited one fits the field.
    FUZZ_CHECK(text == start || text.size() <= static_cast<std::size_t>(length),
               "text " + shown(text) + " longer than " + std::to_string(length) + ": " + shown(keys));
    const std::string changed = cells_changed(before, rig.cells(), row, column, column + length);
    FUZZ_CHECK(changed.empty(), "the field wrote outside its row: " + changed + "keys " + shown(keys));
}

const Button kButtons[] = {
    {"Resume", 13, 6, 3, 1, 3},
    {"Stop", 13, 6, 21, 2, 0},
    {"sKip file", 13, 6, 39, 3, 1},
    {"Finish & stop", 13, 6, 57, 0, 2},
};

void fuzz_buttons(Input& input) {
    Rig rig(HeadlessOptions{true, input.flag(), false, false});
    const auto count = static_cast<int16_t>(input.number(1, 4));
    const int16_t pause = input.flag() ? 1 : 0;
    const bool with_hotkeys = input.flag();
    const std::string keys(input.rest());
    rig.fill_pattern();
    const std::vector<uint16_t> before = rig.cells();
    rig.screen.set_cursor(0, 0);
    Window* box = open_box(rig.desk, 7, 2, 8, 73, 7, 1, 2, 7, 1, " Test ", 14, 1, "", 0, 0);
    FUZZ_CHECK(box != nullptr, "no box on the headless screen");
    Button buttons[4];
    std::memcpy(buttons, kButtons, sizeof buttons);
    char hotkeys[8] = {};
    std::strcpy(hotkeys, with_hotkeys ? "rskf" : "");
    hotkeys[count < 4 && with_hotkeys ? count : 4] = '\0';
    char echo[4] = {};
    rig.type(keys);
    const int16_t answer =
        choose_button(rig.desk, box, buttons, count, hotkeys, with_hotkeys ? nullptr : echo, pause,
                      7, 2, static_cast<int16_t>(count - 1));
    FUZZ_CHECK(answer >= 0 && answer < count,
               "answer " + std::to_string(answer) + " of " + std::to_string(count) + ": " + shown(keys));
    close_window(rig.desk, box);
    // Without hotkeys the bar shows the keys it stores at the screen cursor.
    const int echo_row = with_hotkeys ? -1 : rig.headless.cursor_row();
    const int echo_column = rig.headless.cursor_column();
    const std::string changed =
        cells_changed(before, rig.cells(), echo_row, echo_column, echo_column + 1);
    FUZZ_CHECK(changed.empty(), "cells left changed: " + changed + "keys " + shown(keys));
}

void fuzz_pick_list(Input& input) {
    Rig rig(HeadlessOptions{true, input.flag(), false, false});
    static const char* const kItems[] = {"CompuServe", "GEnie", "Delphi", "BIX", "Prodigy",
                                         "America Online", "The WELL", "Fidonet", "Usenet", "BBS"};
    const auto count = static_cast<int16_t>(input.number(1, 10));
    const auto rows = static_cast<int16_t>(input.number(1, 10));
    const std::string keys(input.rest());
    rig.fill_pattern();
    const std::vector<uint16_t> before = rig.cells();
    rig.type(keys);
    const int16_t picked = pick_list(rig.desk, 3, 20, kItems, count, rows, 15, 1, 2, " Services ", 0,
                                     nullptr);
    FUZZ_CHECK((picked >= -1 && picked < count) || picked == kPickListNotShown,
               "picked " + std::to_string(picked) + " of " + std::to_string(count) + ": " + shown(keys));
    const std::string changed = cells_changed(before, rig.cells(), -1, 0, 0);
    FUZZ_CHECK(changed.empty(), "cells left changed: " + changed + "keys " + shown(keys));
}

// Text from the input for a file name, a set or an argument: up to a NUL.
std::string piece(Input& input, std::size_t longest) {
    return std::string(input.until('\0').substr(0, longest));
}

// The questions built on the bar and the field.  The first bytes choose the
// question, a box or the bare screen, a mouse, and whether Ctrl+C during a
// key wait asks between files (whose Stop ends the run from inside the wait).
void fuzz_question(Input& input, int which) {
    const bool in_box = input.flag();
    Rig rig(HeadlessOptions{in_box, input.flag(), false, false});
    const bool break_question = input.flag();
    BreakQuestion on_break(rig.ui);
    if (break_question) rig.keyboard.set_break_handler(&on_break);
    rig.fill_pattern();
    const int row = input.number(0, 24), column = input.number(0, 79);
    rig.screen.set_cursor(static_cast<int16_t>(row), static_cast<int16_t>(column));
    const std::string name = piece(input, 300);
    const std::string other = piece(input, 300);
    const uint8_t choice = input.byte();
    const uint8_t choice2 = input.byte();
    const std::string keys(input.rest());
    const std::vector<uint16_t> before = rig.cells();
    const ShadowSettings shadows = rig.desk.shadows;
    rig.type(keys);

    std::string what;
    try {
        switch (which) {
            case 0: {
                what = "confirm";
                const int answer = confirm_file_action(
                    rig.ui, choice & 1 ? "Process" : "Delete Read-only File", name, other,
                    (choice & 2) != 0);
                FUZZ_CHECK(answer >= kConfirmYes && answer <= kConfirmExitProgram,
                           "confirm answered " + std::to_string(answer) + ": " + shown(keys));
                break;
            }
            case 1: {
                what = "too long line";
                const auto old_size = static_cast<uint16_t>(choice << 8 | choice);
                uint16_t size = old_size;
                const int answer = too_long_line_dialog(rig.ui, name, size);
                FUZZ_CHECK(answer >= kTooLongLineStop && answer <= kTooLongLineIncrease,
                           "too long line answered " + std::to_string(answer) + ": " + shown(keys));
                // Only Increase size changes the size, and never makes it smaller.
                FUZZ_CHECK(answer == kTooLongLineIncrease
                               ? size > old_size || size == 65535
                               : size == old_size,
                           "array size " + std::to_string(old_size) + " became " +
                               std::to_string(size) + " on answer " + std::to_string(answer) +
                               ": " + shown(keys));
                break;
            }
            case 2: {
                what = "interrupt between files";
                const int answer = interrupt_dialog_between_files(rig.ui);
                FUZZ_CHECK(answer == kInterruptResume || answer == kInterruptStop,
                           "interrupt answered " + std::to_string(answer) + ": " + shown(keys));
                break;
            }
            case 3: {
                what = "interrupt in a file";
                bool asked_in_box = false;
                const int answer = interrupt_dialog_in_file(rig.ui, name, asked_in_box);
                FUZZ_CHECK(answer >= kInFileResume && answer <= kInFileFinishAndStop,
                           "interrupt answered " + std::to_string(answer) + ": " + shown(keys));
                FUZZ_CHECK(asked_in_box == in_box,
                           "asked in a box: " + std::to_string(asked_in_box));
                break;
            }
            case 4: {
                what = "enter filenames";
                std::vector<std::string> arguments = {"zobrik", "old"};
                const char* usage = choice & 1 ? kUsageText : "Usage:\n short\n";
                const int count = enter_filenames(rig.ui, usage, arguments);
                if (count == 0) {
                    FUZZ_CHECK(arguments == std::vector<std::string>({"zobrik", "old"}),
                               "nothing entered changed the arguments: " + shown(keys));
                } else {
                    FUZZ_CHECK(count >= 2 && count <= 1 + static_cast<int>(kMaxEnteredWords) &&
                                   static_cast<std::size_t>(count) == arguments.size() &&
                                   arguments[0] == "zobrik",
                               "entered " + std::to_string(count) + " words: " + shown(keys));
                    for (std::size_t i = 1; i < arguments.size(); ++i)
                        FUZZ_CHECK(!arguments[i].empty() &&
                                       arguments[i].find_first_of(" \t") == std::string::npos,
                                   "entered word " + shown(arguments[i]) + ": " + shown(keys));
                    // Without a box the line is "-?", so that the usage text is printed.
                    FUZZ_CHECK(in_box || (count == 2 && arguments[1] == "-?"),
                               "without a box " + std::to_string(count) + " words: " + shown(keys));
                }
                break;
            }
            case 5: {
                what = "fatal error";
                static constexpr Message kFormats[] = {
                    "Error reading input file:\n%s",
                    "Could not allocate arrays for input and output lines!\n\n Try changing "
                    "ArraySize and MaxLineLength lines of\n [General] section of ZOBRIK.INI.",
                    "Cannot find file:\n%s",
                    "",
                };
                // The system's reason for a failed operation ends some messages.
                fatal_error(rig.ui, kFormats[choice % 4], name, (choice & 4) != 0,
                            choice & 8 ? other : std::string());
                break;
            }
            default: {
                what = "hardware problem";
                const auto word = static_cast<uint16_t>(choice << 8 | choice2);
                const DeviceAnswer answer =
                    critical_error_handler(rig.ui, word, static_cast<uint16_t>(choice % 16), name);
                FUZZ_CHECK(answer == DeviceAnswer::Retry || answer == DeviceAnswer::ExitProgram,
                           "hardware problem answered " +
                               std::to_string(static_cast<int>(answer)) + ": " + shown(keys));
                break;
            }
        }
    } catch (const RunStopped& stop) {
        // Stop in the break question ends the run from inside the wait; the
        // exit clean-up closes what is still open.
        FUZZ_CHECK(break_question && stop.failure.exit_code == 5,
                   what + " stopped with code " + std::to_string(stop.failure.exit_code) + ": " +
                       shown(keys));
        return;
    }
    FUZZ_CHECK(rig.desk.shadows.type == shadows.type,
               what + " left the shadows on: " + shown(keys));
    FUZZ_CHECK(rig.ui.dialog.window == nullptr, what + " left its box noted: " + shown(keys));
    // The bare-screen forms write on the screen as a terminal does.
    if (!in_box) return;
    const std::string changed = cells_changed(before, rig.cells(), -1, 0, 0);
    FUZZ_CHECK(changed.empty(), what + " left cells changed: " + changed + "keys " + shown(keys));
}

}  // namespace
}  // namespace zobrik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace zobrik::fuzz;
    if (size > 4096) return 0;  // a long stream of keys shows nothing a short one does not
    Input input(data, size);
    const int which = input.byte() % 10;
    switch (which) {
        case 0:
            fuzz_field(input);
            break;
        case 1:
            fuzz_buttons(input);
            break;
        case 2:
            fuzz_pick_list(input);
            break;
        default:
            fuzz_question(input, which - 3);
            break;
    }
    return 0;
}
