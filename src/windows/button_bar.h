// Push buttons: the fixed answers of every question the program asks.
//
// A question's buttons stand in a row (or a small grid) inside its box.  The
// user moves between them with the arrows and Tab, chooses the current one
// with Enter, any one at once with its hotkey letter, or with a left click.
// A question cannot be cancelled: Esc does nothing.
#pragma once

#include <cstdint>

#include "screen/hotkey_prompt.h"
#include "windows/window_manager.h"

namespace zobrik {

// Colours: the frame is 7 on 1 (single line, double for the current
// button); the face 15 on 11 normally and 15 on 12 for the current button.

// Writes the label centred in its area and draws the normal frame.  The
// window must be the current window; top and left are its top and left.
void draw_button(Desk& desk, Window* window, const Button* buttons, int16_t index,
                 int16_t window_top, int16_t window_left);

// Draws the button's frame (screen rows top + row to top + row + 2, columns
// left + column - 1 to left + column + label_width + 2) and colours its face,
// as the current button or not.
void frame_button(Desk& desk, const Button* buttons, int16_t index, int16_t current,
                  int16_t window_top, int16_t window_left);

// 1 when the screen cell lies in the button's frame rectangle, sides
// included; else 0.
int16_t button_hit(const Button* buttons, int16_t index, int16_t screen_row, int16_t screen_column,
                   int16_t window_top, int16_t window_left);

// Moves every button down by `rows` rows.
void shift_buttons(Button* buttons, int16_t count, int16_t rows);

// Draws the buttons in the window and returns the index of the one chosen.
// `hotkeys` holds one letter per button in button order and is upper-cased
// in place (cut to `count` letters).  With an empty hotkey string every
// other key is stored through `echo` and shown at the screen cursor.  With
// `pause` the bar waits 0.2 seconds after it is drawn before it reads keys
// (keys typed meanwhile are kept).  Break checks are off while it runs; Esc
// and Ctrl+C clear the break request and are otherwise ignored.
//
// It never waits for ever: when no key can come any more (the input has
// ended, or a stop signal arrived) it returns `stop_answer`.
int16_t choose_button(Desk& desk, Window* window, Button* buttons, int16_t count, char* hotkeys,
                      char* echo, int16_t pause, int16_t window_top, int16_t window_left,
                      int16_t stop_answer);

}  // namespace zobrik
