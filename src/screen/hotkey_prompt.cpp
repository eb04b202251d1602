#include "screen/hotkey_prompt.h"

#include <cstring>

#include "dialogs/break_hooks.h"
#include "platform/machine.h"
#include "platform/signals.h"
#include "screen/field_editor.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "windows/window_print.h"

namespace zobrik {

namespace {

constexpr int16_t kPromptFg = 2, kPromptBg = 0;  // green on black
constexpr int kLineWidth = 80;

bool key_waiting() {
    RegBlock in, out;
    in.ah = 0x01;
    soft_interrupt(0x16, in, out);
    return !zero_flag();
}

// The text on the bare screen, a piece at a time (screen_printf takes at
// most 149 characters), with lines longer than the screen broken at its
// width so that the cursor never runs off the row.
void print_text(const char* text) {
    std::string piece;
    int column = 0;
    auto flush = [&] {
        if (!piece.empty()) screen_printf(1, kPromptFg, kPromptBg, "%s", piece.c_str());
        piece.clear();
    };
    for (const char* c = text; *c; ++c) {
        if (*c == '\n') {
            column = 0;
        } else if (*c == '\t') {
            column = column / 8 * 8 + 8;
        } else if (column == kLineWidth) {
            piece += '\n';
            column = 1;
        } else {
            ++column;
        }
        piece += *c;
        if (piece.size() >= 100) flush();
    }
    flush();
}

}  // namespace

bool await_key() {
    for (;;) {
        if (stop_signal_received()) return false;
        if (key_waiting()) return true;
        if (keyboard_input_ended()) return false;
        check_break();
        wait_for_input();
    }
}

int16_t ask_choice(const Button* buttons, int16_t count, const char* title, const char* text,
                   const char* hotkeys, int16_t stop_answer) {
    screen_printf(1, kPromptFg, kPromptBg, "\n\t\t%s\n", title);
    print_text(text);
    screen_printf(1, kPromptFg, kPromptBg, "\n\n");
    for (;;) {
        screen_printf(0, kPromptFg, kPromptBg, "Select: ");
        for (int16_t i = 0; i < count; ++i)
            screen_printf(0, kPromptFg, kPromptBg, i + 1 < count ? "%s, " : "%s? ",
                          buttons[i].label);
        if (!await_key()) {
            screen_printf(1, kPromptFg, kPromptBg, "\n");
            return stop_answer;
        }
        int16_t code = 0;
        const bool extended = read_key_echo(code) != 0;
        screen_printf(1, kPromptFg, kPromptBg, "\n");
        if (extended) continue;  // an extended key never matches
        if (code >= 'a' && code <= 'z') code = static_cast<int16_t>(code - 32);
        if (code <= 0 || code > 255) continue;
        const char* found = std::strchr(hotkeys, code);
        if (found && *found) return static_cast<int16_t>(found - hotkeys);
    }
}

int16_t read_console_field(int16_t length, std::string& text, int16_t upper_case) {
    std::string typed;
    bool changed = false;
    for (;;) {
        if (!await_key()) {
            text.clear();  // as after Esc and Enter
            teletype('\r', 7);
            teletype('\n', 7);
            return kKeyEnter;
        }
        int16_t key = get_key();
        if (is_field_ending_key(key)) {
            if (changed) text = typed;
            teletype('\r', 7);
            teletype('\n', 7);
            return key;
        }
        if (key == kKeyEsc) {
            for (std::size_t i = 0; i < typed.size(); ++i) {
                teletype('\b', 7);
                teletype(' ', 7);
                teletype('\b', 7);
            }
            typed.clear();
            changed = true;
        } else if (key == kKeyBackspace) {
            if (!typed.empty()) {
                typed.pop_back();
                teletype('\b', 7);
                teletype(' ', 7);
                teletype('\b', 7);
                changed = true;
            }
        } else if (key >= 32 && key <= 127 && static_cast<int16_t>(typed.size()) < length) {
            if (upper_case && key >= 'a' && key <= 'z') key = static_cast<int16_t>(key - 32);
            typed += static_cast<char>(key);
            teletype(static_cast<uint8_t>(key), 7);
            changed = true;
        }
    }
}

}  // namespace zobrik
