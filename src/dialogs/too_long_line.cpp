/*
 * Asks what to do when a line outgrows the input arrays, and works out the larger size if the user
 * wants one. The question appears in a box, or on the bare screen when no box opens. Both routes
 * offer the current size as editable text and pass the result through new_array_size. Only the
 * increase answer changes array_size. The box route also puts the cursor back where it stood
 * before the question.
 */
#include "dialogs/too_long_line.h"

#include <algorithm>

#include "dialogs/box_text.h"
#include "screen/field_editor.h"
#include "screen/hotkey_prompt.h"
#include "windows/boxes.h"
#include "windows/button_bar.h"
#include "windows/shadows.h"
#include "windows/window_print.h"

namespace zobrik {

namespace {

constexpr const char* kTitle = " Too Long Line ";
constexpr int16_t kTop = 6, kLeft = 6;
constexpr const char* kSizePrompt = "Enter new size: ";
// Six characters hold the largest 16-bit size, 65535, and a sign.
constexpr int16_t kSizeLength = 6;
// The first line, "Line length in NAME is longer than array size!", fills
// the box from column 7 to its edge with a name of this many characters.
constexpr std::size_t kNameRoom = 20;

Window* open_standard_box(Desk& desk, int16_t top, int16_t left, int16_t rows, int16_t columns,
                          const char* title) {
    return open_box(desk, top, left, rows, columns, kBoxTextFg, kBoxTextBg, kBoxFrameStyle,
                    kBoxTextFg, kBoxTextBg, title, kBoxTitleFg, kBoxTitleBg, "", 0, 0);
}

}  // namespace

// The size grows by at least 32 until the ceiling is near: from 4096, typing 4100 gives 4128 and
// typing 5000 gives 5000.
uint16_t new_array_size(const std::string& typed, uint16_t array_size) {
    std::size_t i = typed.find_first_not_of(" \t");
    long value = 0;
    if (i != std::string::npos) {
        bool negative = false;
        if (typed[i] == '+' || typed[i] == '-') negative = typed[i++] == '-';
        // The cap keeps value * 10 from overflowing a long, however many digits are typed.
        for (; i < typed.size() && typed[i] >= '0' && typed[i] <= '9'; ++i)
            value = std::min(value * 10 + (typed[i] - '0'), 1000000L);
        if (negative) value = -value;
    }
    const auto entered = static_cast<uint16_t>(value);
    // A size that wrapped round past 65535 would make the arrays smaller.
    const uint16_t larger =
        array_size > 65535 - 32 ? 65535 : static_cast<uint16_t>(array_size + 32);
    return entered > larger ? entered : larger;
}

int too_long_line_dialog(Ui& ui, const std::string& file_name, uint16_t& array_size) {
    Desk& desk = ui.desk;
    Screen& screen = ui.screen;
    screen.hide_cursor();
    int16_t saved_row = 0, saved_column = 0;
    screen.get_cursor(saved_row, saved_column);
    // The 13-column buttons leave 8 columns free at each end of the 69-column box (48 + 13 = 61).
    // Their order must match the letters in hotkeys.
    Button buttons[] = {
        {"Stop", 13, 9, 8, 1, 2},
        {"sKip file", 13, 9, 28, 2, 0},
        {"Increase size", 13, 9, 48, 0, 1},
    };
    char hotkeys[] = "SKI";
    std::string size_text = std::to_string(array_size);

    Window* box = open_standard_box(desk, kTop, kLeft, 11, 69, kTitle);
    if (!box) {
        const std::string text = "Line length in " + file_name + " is longer than array size!";
        const int16_t answer = ask_choice(screen, ui.keyboard, buttons, 3, kTitle, text.c_str(),
                                          hotkeys, kTooLongLineStop);
        screen.normal_cursor();
        if (answer != kTooLongLineIncrease) return answer;
        const Keyboard::BreakChecksOff checks_off(ui.keyboard);
        screen.screen_printf(0, 2, 0, "%s", kSizePrompt);
        read_console_field(screen, ui.keyboard, kSizeLength, size_text, 0);
        array_size = new_array_size(size_text, array_size);
        return kTooLongLineIncrease;
    }
    window_locate(desk, 1, 7);
    const std::string name = box_text(file_name, kNameRoom);
    // Centres a short name's line: 8 characters give (13 - 8) / 2 = 2 blanks, 13 or more give
    // none.
    const int indent = std::max(0, (13 - static_cast<int>(name.size())) / 2);
    window_printf(desk, box, 1,
                  "%*sLine length in %s is longer than array size!\n\n Later, increase size by "
                  "modifying ArraySize=n line in the [General]\n section of ZOBRIK.INI where n "
                  "is a whole number greater than %d.\n\n For now, choose one the following "
                  "options:",
                  indent, "", name.c_str(), static_cast<int>(array_size));
    const int16_t answer =
        choose_button(desk, box, buttons, 3, hotkeys, nullptr, 1, kTop, kLeft, 0);
    screen.normal_cursor();
    if (answer != kTooLongLineIncrease) {
        close_window(desk, box);
        screen.set_cursor(saved_row, saved_column);
        return answer;
    }

    {
        // Lives to the end of this block, so it covers the typing and the closing of both boxes.
        const Keyboard::BreakChecksOff checks_off(ui.keyboard);
        frame_button(desk, buttons, 0, 0, kTop, kLeft);
        frame_button(desk, buttons, 2, 1, kTop, kLeft);
        // Set after the large box is up and cleared once the small one has closed, so this setting
        // serves the small box alone.
        enable_shadows(desk, 1, 6, 0, 0);
        // If this box does not open, size_text still holds the old size and new_array_size applies
        // its minimum step.
        if (Window* small = open_standard_box(desk, 10, 27, 1, 24, "")) {
            window_locate(desk, 0, 1);
            window_write(desk, small, kSizePrompt);
            // Column 17 is the prompt's starting column 1 plus its 16 characters; the field's six
            // columns still fit in the box's 24.
            window_place_cursor(desk, 0, 17);
            edit_field(screen, ui.keyboard, kSizeLength, size_text, 0, 0);
            close_window(desk, small);
        }
        enable_shadows(desk, 0, 0, 0, 0);
        close_window(desk, box);
        screen.set_cursor(saved_row, saved_column);
    }
    array_size = new_array_size(size_text, array_size);
    return kTooLongLineIncrease;
}

}  // namespace zobrik
