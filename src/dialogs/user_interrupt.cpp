#include "dialogs/user_interrupt.h"

#include <string>

#include "dialogs/break_hooks.h"
#include "run/progress.h"
#include "run/run_end.h"
#include "screen/hotkey_prompt.h"
#include "text/engine.h"
#include "windows/boxes.h"
#include "windows/button_bar.h"
#include "windows/cursor.h"
#include "windows/shadows.h"
#include "windows/sound_and_keys.h"
#include "windows/window_print.h"

namespace zobrik {

namespace {

constexpr const char* kTitle = " User Interrupt ";
constexpr const char* kStopQuestion = "Stop the program?";
constexpr const char* kInFileQuestion =
    "Stop the program?  Skip this file or finish it and then stop?";

Window* open_interrupt_box(int16_t top, int16_t left, int16_t rows, int16_t columns) {
    return open_box(top, left, rows, columns, kBoxTextFg, kBoxTextBg, kBoxFrameStyle, kBoxTextFg,
                    kBoxTextBg, kTitle, kBoxTitleFg, kBoxTitleBg, "", 0, 0);
}

// The window shadows as they were, put back when the small box has gone.
struct ShadowSettings {
    int16_t type = shadow_type, fg = shadow_fg, bg = shadow_bg, character = shadow_char;
    void restore() const {
        if (type != 0 || shadow_type != 0) enable_shadows(type, fg, bg, character);
    }
};

}  // namespace

void interrupt_dialog_between_files() {
    break_requested = 0;
    flush_keyboard();
    Button buttons[] = {
        {"Resume", 6, 4, 4, 1, 1},
        {"Stop", 6, 4, 17, 0, 0},
    };
    char hotkeys[] = "RS";
    const ShadowSettings shadows;
    enable_shadows(1, 6, 0, 0);
    int16_t answer = 0;
    if (Window* box = open_interrupt_box(8, 25, 6, 27)) {
        hide_cursor();
        window_write_centred(box, kStopQuestion, 27, 1);
        answer = choose_button(box, buttons, 2, hotkeys, nullptr, 1, 8, 25, 1);
        close_window(box);
        normal_cursor();
    } else {
        answer = ask_choice(buttons, 2, kTitle, kStopQuestion, hotkeys, 1);
    }
    shadows.restore();
    if (answer != 0) end_run(kExitUserStop);
}

int interrupt_dialog_in_file(const std::string& file_name) {
    break_requested = 0;
    flush_keyboard();
    Button buttons[] = {
        {"Resume", 13, 6, 3, 1, 3},
        {"Stop", 13, 6, 21, 2, 0},
        {"sKip file", 13, 6, 39, 3, 1},
        {"Finish & stop", 13, 6, 57, 0, 2},
    };
    char hotkeys[] = "RSKF";
    Window* box = open_interrupt_box(7, 2, 8, 73);
    if (!box) return ask_choice(buttons, 4, kTitle, kInFileQuestion, hotkeys, kStopRun);
    hide_cursor();
    const std::string processing = "Processing file " + file_name;
    window_write_centred(box, processing.c_str(), 73, 1);
    window_write_centred(box, kInFileQuestion, 73, 3);
    const int16_t answer = choose_button(box, buttons, 4, hotkeys, nullptr, 1, 7, 2, kStopRun);
    close_window(box);
    if (answer == kStopRun || answer == kSkipFile) erase_progress_entry();
    normal_cursor();
    return answer;
}

}  // namespace zobrik
