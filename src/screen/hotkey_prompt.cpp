#include "screen/hotkey_prompt.h"

#include <cstring>

#include "screen/field_editor.h"
#include "screen/keyboard.h"
#include "screen/video.h"

namespace zobrik {

namespace {

constexpr int16_t kPromptFg = 2, kPromptBg = 0;  // green on black
constexpr int kLineWidth = 80;

// The text on the bare screen, a piece at a time (screen_printf takes at
// most 149 characters), with lines longer than the screen broken at its
// width so that the cursor never runs off the row.
void print_text(Screen& screen, const char* text) {
    std::string piece;
    int column = 0;
    auto flush = [&] {
        if (!piece.empty()) screen.screen_printf(1, kPromptFg, kPromptBg, "%s", piece.c_str());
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

int16_t ask_choice(Screen& screen, Keyboard& keyboard, const Button* buttons, int16_t count,
                   const char* title, const char* text, const char* hotkeys, int16_t stop_answer) {
    screen.screen_printf(1, kPromptFg, kPromptBg, "\n\t\t%s\n", title);
    print_text(screen, text);
    screen.screen_printf(1, kPromptFg, kPromptBg, "\n\n");
    for (;;) {
        screen.screen_printf(0, kPromptFg, kPromptBg, "Select: ");
        for (int16_t i = 0; i < count; ++i)
            screen.screen_printf(0, kPromptFg, kPromptBg, i + 1 < count ? "%s, " : "%s? ",
                                 buttons[i].label);
        if (!keyboard.await_key()) {
            screen.screen_printf(1, kPromptFg, kPromptBg, "\n");
            return stop_answer;
        }
        int16_t code = 0;
        const bool extended = keyboard.read_key_echo(code) != 0;
        screen.screen_printf(1, kPromptFg, kPromptBg, "\n");
        if (extended) continue;  // an extended key never matches
        if (code >= 'a' && code <= 'z') code = static_cast<int16_t>(code - 32);
        if (code <= 0 || code > 255) continue;
        const char* found = std::strchr(hotkeys, code);
        if (found && *found) return static_cast<int16_t>(found - hotkeys);
    }
}

namespace {

// The typed line ends with a newline alone: the line feed first, after which
// the carriage return has nothing left to move.
void end_console_line(Screen& screen) {
    screen.teletype('\n', 7);
    screen.teletype('\r', 7);
}

}  // namespace

int16_t read_console_field(Screen& screen, Keyboard& keyboard, int16_t length, std::string& text,
                           int16_t upper_case) {
    std::string typed;
    bool changed = false;
    for (;;) {
        if (!keyboard.await_key()) {
            text.clear();  // as after Esc and Enter
            end_console_line(screen);
            return kKeyEnter;
        }
        int16_t key = keyboard.get_key();
        if (is_field_ending_key(key)) {
            if (changed) text = typed;
            end_console_line(screen);
            return key;
        }
        if (key == kKeyEsc) {
            for (std::size_t i = 0; i < typed.size(); ++i) {
                screen.teletype('\b', 7);
                screen.teletype(' ', 7);
                screen.teletype('\b', 7);
            }
            typed.clear();
            changed = true;
        } else if (key == kKeyBackspace) {
            if (!typed.empty()) {
                typed.pop_back();
                screen.teletype('\b', 7);
                screen.teletype(' ', 7);
                screen.teletype('\b', 7);
                changed = true;
            }
        } else if (key >= 32 && key <= 127 && static_cast<int16_t>(typed.size()) < length) {
            if (upper_case && key >= 'a' && key <= 'z') key = static_cast<int16_t>(key - 32);
            typed += static_cast<char>(key);
            screen.teletype(static_cast<uint8_t>(key), 7);
            changed = true;
        }
    }
}

}  // namespace zobrik
