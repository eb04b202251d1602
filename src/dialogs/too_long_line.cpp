#include "dialogs/too_long_line.h"

#include <algorithm>

#include "config/settings.h"
#include "dialogs/break_hooks.h"
#include "screen/field_editor.h"
#include "screen/hotkey_prompt.h"
#include "screen/video.h"
#include "text/engine.h"
#include "windows/boxes.h"
#include "windows/button_bar.h"
#include "windows/cursor.h"
#include "windows/shadows.h"
#include "windows/window_print.h"

namespace zobrik {

namespace {

constexpr const char* kTitle = " Too Long Line ";
constexpr int16_t kTop = 6, kLeft = 6;
constexpr const char* kSizePrompt = "Enter new size: ";
constexpr int16_t kSizeLength = 6;

Window* open_standard_box(int16_t top, int16_t left, int16_t rows, int16_t columns,
                          const char* title) {
    return open_box(top, left, rows, columns, kBoxTextFg, kBoxTextBg, kBoxFrameStyle, kBoxTextFg,
                    kBoxTextBg, title, kBoxTitleFg, kBoxTitleBg, "", 0, 0);
}

// "Increase size": the larger arrays, and the same file again.
int enlarge(const std::string& typed) {
    settings.ArraySize = new_array_size(typed, settings.ArraySize);
    break_check_enabled = 1;
    return kTooLongIncrease;
}

}  // namespace

uint16_t new_array_size(const std::string& typed, uint16_t array_size) {
    std::size_t i = typed.find_first_not_of(" \t");
    long value = 0;
    if (i != std::string::npos) {
        bool negative = false;
        if (typed[i] == '+' || typed[i] == '-') negative = typed[i++] == '-';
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

int too_long_line_dialog(const std::string& name) {
    hide_cursor();
    int16_t saved_row = 0, saved_column = 0;
    get_cursor(saved_row, saved_column);
    Button buttons[] = {
        {"Stop", 13, 9, 8, 1, 2},
        {"sKip file", 13, 9, 28, 2, 0},
        {"Increase size", 13, 9, 48, 0, 1},
    };
    char hotkeys[] = "SKI";
    std::string size_text = std::to_string(settings.ArraySize);

    Window* box = open_standard_box(kTop, kLeft, 11, 69, kTitle);
    if (!box) {
        const std::string text = "Line length in " + name + " is longer than array size!";
        const int16_t answer = ask_choice(buttons, 3, kTitle, text.c_str(), hotkeys, kTooLongStop);
        normal_cursor();
        if (answer != kTooLongIncrease) return answer;
        break_check_enabled = 0;
        screen_printf(0, 2, 0, "%s", kSizePrompt);
        read_console_field(kSizeLength, size_text, 0);
        return enlarge(size_text);
    }
    window_locate(1, 7);
    const int indent = std::max(0, (13 - static_cast<int>(name.size())) / 2);
    window_printf(box, 1,
                  "%*sLine length in %s is longer than array size!\n\n Later, increase size by "
                  "modifying ArraySize=n line in the [General]\n section of ZOBRIK.INI where n "
                  "is a whole number greater than %d.\n\n For now, choose one the following "
                  "options:",
                  indent, "", name.c_str(), static_cast<int>(settings.ArraySize));
    const int16_t answer = choose_button(box, buttons, 3, hotkeys, nullptr, 1, kTop, kLeft, 0);
    normal_cursor();
    if (answer != kTooLongIncrease) {
        close_window(box);
        set_cursor(saved_row, saved_column);
        return answer;
    }

    break_check_enabled = 0;
    frame_button(buttons, 0, 0, kTop, kLeft);
    frame_button(buttons, 2, 1, kTop, kLeft);
    enable_shadows(1, 6, 0, 0);
    if (Window* small = open_standard_box(10, 27, 1, 24, "")) {
        window_locate(0, 1);
        window_write(small, kSizePrompt);
        window_place_cursor(0, 17);
        edit_field(kSizeLength, size_text, 0, 0);
        close_window(small);
    }
    enable_shadows(0, 0, 0, 0);
    close_window(box);
    set_cursor(saved_row, saved_column);
    return enlarge(size_text);
}

}  // namespace zobrik
