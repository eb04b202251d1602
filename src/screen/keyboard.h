// Keyboard and mouse input.
//
// Keys come back as one signed 16-bit code: an ordinary character as its
// positive character code, an extended key (function keys, arrows) as its
// negated BIOS scan code.  Both get_key and poll_key run the break check, so
// that a Ctrl+C struck at any time is noticed.
#pragma once

#include <cstdint>

namespace zobrik {

// Key codes of get_key.
enum KeyCode : int16_t {
    kKeyBackspace = 8,
    kKeyTab = 9,
    kKeyCtrlEnter = 10,
    kKeyEnter = 13,
    kKeyEsc = 27,
    kKeyCtrlC = 31,      // Ctrl+C as the keyboard hook delivers it
    kKeyCtrlBreak = -3,  // also character 3 and Ctrl+2
    kKeyShiftTab = -15,
    kKeyF1 = -59,
    kKeyF10 = -68,  // F1 to F10 run from -59 down to -68
    kKeyHome = -71,
    kKeyUp = -72,
    kKeyPgUp = -73,
    kKeyLeft = -75,
    kKeyRight = -77,
    kKeyEnd = -79,
    kKeyDown = -80,
    kKeyPgDn = -81,
    kKeyIns = -82,
    kKeyDel = -83,
    kKeyCtrlLeft = -115,
    kKeyCtrlRight = -116,
    kKeyCtrlEnd = -117,
    kKeyCtrlHome = -119,
};

// 1 when a mouse driver is installed (set by detect_mouse), else 0.
extern int16_t mouse_present;

// Waits for a key and returns its code.  When the input has ended for good
// (standard input at its end, the tests' typing used up) it returns Esc at
// once instead of waiting for ever; keyboard_input_ended() (platform/machine.h)
// tells the two apart.
int16_t get_key();

// -1 when no key is waiting; 0 with the code of an ordinary character; 1
// with the scan code of an extended key (a positive number: 72 for Up).
int16_t poll_key(int16_t& code);

// A key with get_key; an ordinary character is echoed with the teletype and
// gives 0, an extended key gives 1 without echo.  The code is stored as
// get_key gave it.
int16_t read_key_echo(int16_t& code);

// The mouse driver's reset status (FFFFh as -1 when a driver is there);
// sets mouse_present.  Without a driver no mouse call is made.
int16_t detect_mouse();
// Position in the driver's coordinates (640 x 200: a cell is 8 x 8) and the
// buttons, 1 when down.
void mouse_state(int16_t& x, int16_t& y, int16_t& left_button, int16_t& right_button);
void mouse_set_position(int16_t x, int16_t y);

}  // namespace zobrik
