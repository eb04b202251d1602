/*
 * Draws a bar of buttons and runs the loop that turns keys and clicks into the index of one of
 * them. choose_button draws the bar, marks button 0 as current, then loops: poll a key, move the
 * double frame, look at the mouse, and wait if there was no key. frame_button and button_hit work
 * out the same rectangle, so a change to one needs the same change in the other. Each answer
 * leaves through finish, which balances the pointer's display.
 */
#include "windows/button_bar.h"

#include <cstring>

#include "platform/signals.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "windows/mouse_pointer.h"
#include "windows/sound_and_keys.h"
#include "windows/timing.h"
#include "windows/window_print.h"

namespace zobrik {

namespace {

constexpr int16_t kFrameFg = 7, kFrameBg = 1;
constexpr int16_t kFaceFg = 15, kFaceBg = 11, kCurrentFaceBg = 12;

// A link beyond the last button means the last button.
int16_t limit_link(int16_t link, int16_t count) {
    if (link >= count) return static_cast<int16_t>(count - 1);
    if (link < 0) return 0;
    return link;
}

// Ends the bar: the pointer hidden and break checks on again.
int16_t finish(Desk& desk, int16_t answer) {
    // Matches the show made before the loop in choose_button; the break checks hang on the scope
    // of checks_off there, not on this call.
    if (desk.keyboard().mouse_present()) hide_mouse_pointer(desk);
    return answer;
}

}  // namespace

void draw_button(Desk& desk, Window* window, const Button* buttons, int16_t index,
                 int16_t window_top, int16_t window_left) {
    const Button& button = buttons[index];
    const auto length = static_cast<int16_t>(std::strlen(button.label));
    // The spare width is split in two: a label of 4 in a width of 10 starts 3 columns in. The row
    // is in window coordinates while the face is coloured one row below window_top + row, so the
    // two meet when the text area starts one row below window_top, as inside a frame.
    window_locate(desk, button.row,
                  static_cast<int16_t>(button.column + (button.label_width - length) / 2));
    window_write(desk, window, button.label);
    frame_button(desk, buttons, index, 0, window_top, window_left);
}

void frame_button(Desk& desk, const Button* buttons, int16_t index, int16_t current,
                  int16_t window_top, int16_t window_left) {
    // With the window at row 5, column 10 and a button at row 2, column 3 of label width 6, the
    // frame covers rows 7 to 9 and columns 12 to 21, and the face is row 8, columns 13 to 20.
    const Button& button = buttons[index];
    const auto r = static_cast<int16_t>(window_top + button.row);
    const auto k = static_cast<int16_t>(window_left + button.column);
    if (desk.keyboard().mouse_present()) hide_mouse_pointer(desk);
    FrameKind kind;
    kind.kind = current ? FrameKind::kDouble : FrameKind::kSingle;
    draw_frame(desk.screen(), r, static_cast<int16_t>(k - 1), static_cast<int16_t>(r + 2),
               static_cast<int16_t>(k + button.label_width + 2), kFrameFg, kFrameBg, kind);
    // Only the colours change here, so the label already written stays.
    desk.screen().fill_attributes(static_cast<int16_t>(r + 1), k, static_cast<int16_t>(r + 1),
                                  static_cast<int16_t>(k + button.label_width + 1), kFaceFg,
                                  current ? kCurrentFaceBg : kFaceBg);
    if (desk.keyboard().mouse_present()) show_mouse_pointer(desk);
}

int16_t button_hit(const Button* buttons, int16_t index, int16_t screen_row, int16_t screen_column,
                   int16_t window_top, int16_t window_left) {
    const Button& button = buttons[index];
    const int top = window_top + button.row;
    const int left = window_left + button.column - 1;
    const int right = window_left + button.column + button.label_width + 2;
    return screen_row >= top && screen_row <= top + 2 && screen_column >= left &&
                   screen_column <= right
               ? 1
               : 0;
}

void shift_buttons(Button* buttons, int16_t count, int16_t rows) {
    for (int16_t i = 0; i < count; ++i)
        buttons[i].row = static_cast<int16_t>(buttons[i].row + rows);
}

int16_t choose_button(Desk& desk, Window* window, Button* buttons, int16_t count, char* hotkeys,
                      char* echo, int16_t pause, int16_t window_top, int16_t window_left,
                      int16_t stop_answer) {
    Keyboard& keyboard = desk.keyboard();
    const Keyboard::BreakChecksOff checks_off(keyboard);
    for (int16_t i = 0; i < count; ++i)
        draw_button(desk, window, buttons, i, window_top, window_left);
    // Cutting the string keeps a hotkey's position below count, since that position is returned as
    // the answer.
    if (std::strlen(hotkeys) > static_cast<std::size_t>(count)) hotkeys[count] = '\0';
    for (char* c = hotkeys; *c; ++c)
        if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 32);
    int16_t current = 0;
    frame_button(desk, buttons, current, 1, window_top, window_left);
    if (desk.keyboard().mouse_present()) show_mouse_pointer(desk);
    if (pause) delay(desk, 0, 0, 0, 20);

    for (;;) {
        int16_t code = 0;
        const int16_t kind = keyboard.poll_key(code);
        int16_t selection = -1;
        if (kind >= 0) {
            // Keys of kind 1 are negated, so that such a key and a character with the same number
            // stay apart in one switch.
            const int16_t key = kind == 1 ? static_cast<int16_t>(-code) : code;
            switch (key) {
                case kKeyDown:
                    selection = limit_link(buttons[current].down_link, count);
                    break;
                case kKeyUp:
                    selection = limit_link(buttons[current].up_link, count);
                    break;
                case kKeyRight:
                case kKeyTab:
                    // Goes round at the ends: with 3 buttons, right from 2 gives 0 and left from 0
                    // gives 2.
                    selection = static_cast<int16_t>(current + 1 < count ? current + 1 : 0);
                    break;
                case kKeyLeft:
                case kKeyShiftTab:
                    selection = static_cast<int16_t>(current > 0 ? current - 1 : count - 1);
                    break;
                case kKeyEnter:
                    return finish(desk, current);
                case kKeyEsc:
                case kKeyCtrlC:
                    keyboard.clear_break();
                    break;
                default:
                    if (hotkeys[0] != '\0') {
                        int16_t letter = key;
                        if (letter >= 'a' && letter <= 'z')
                            letter = static_cast<int16_t>(letter - 32);
                        // The range test keeps 0 away from strchr, which would find the
                        // terminator, and negated keys as well.
                        const char* found =
                            letter > 0 && letter < 256 ? std::strchr(hotkeys, letter) : nullptr;
                        if (found && *found)
                            return finish(desk, static_cast<int16_t>(found - hotkeys));
                        beep(desk);
                    } else if (echo && key > 0) {
                        int16_t letter = key;
                        if (letter >= 'a' && letter <= 'z')
                            letter = static_cast<int16_t>(letter - 32);
                        *echo = static_cast<char>(letter);
                        desk.screen().write_cell(static_cast<uint8_t>(letter), 7, 1);
                    }
                    break;
            }
        }
        // -1 means no move, and a link back to the current button needs no redrawing.
        if (selection >= 0 && selection != current) {
            frame_button(desk, buttons, current, 0, window_top, window_left);
            frame_button(desk, buttons, selection, 1, window_top, window_left);
            current = selection;
        }
        if (keyboard.mouse_present()) {
            int16_t x = 0, y = 0, left = 0, right = 0;
            keyboard.mouse_state(x, y, left, right);
            // Both divisors come to 8 in integer arithmetic, so x 100, y 50 is column 12, row 6.
            const auto column = static_cast<int16_t>(x / (640 / 79));
            const auto row = static_cast<int16_t>(y / (200 / 24));
            if (left)
                for (int16_t i = 0; i < count; ++i)
                    if (button_hit(buttons, i, row, column, window_top, window_left)) {
                        keyboard.mouse_press_used();
                        return finish(desk, i);
                    }
        }
        // The end of the input is looked at only after a poll that found no key, so keys typed
        // before it are still served ahead of stop_answer.
        if (kind < 0) {
            // No key will come any more: the question takes its stopping answer.
            if (stop_signal_received() || keyboard.input_ended()) return finish(desk, stop_answer);
            keyboard.wait_for_input();
        }
    }
}

}  // namespace zobrik
