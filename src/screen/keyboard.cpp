#include "screen/keyboard.h"

#include "dialogs/break_hooks.h"
#include "platform/machine.h"
#include "screen/video.h"

namespace zobrik {

int16_t mouse_present = 0;

namespace {

bool key_waiting() {
    RegBlock in, out;
    in.ah = 0x01;
    soft_interrupt(0x16, in, out);
    return !zero_flag();
}

}  // namespace

int16_t get_key() {
    while (!key_waiting()) {
        if (keyboard_input_ended()) break;  // the read below gives Esc
        check_break();
        wait_for_input();
    }
    RegBlock in, out;
    in.ah = 0x00;
    soft_interrupt(0x16, in, out);
    uint8_t character = static_cast<uint8_t>(out.al);
    uint8_t scan = static_cast<uint8_t>(out.ah);
    if (character != 0) return character == 3 ? int16_t{kKeyCtrlBreak} : int16_t{character};
    return scan == 0 ? int16_t{kKeyCtrlBreak} : static_cast<int16_t>(-scan);
}

int16_t poll_key(int16_t& code) {
    check_break();
    if (!key_waiting()) return -1;
    int16_t key = get_key();
    if (key < 0) {
        code = static_cast<int16_t>(-key);
        return 1;
    }
    code = key;
    return 0;
}

int16_t read_key_echo(int16_t& code) {
    code = get_key();
    if (code < 0) return 1;
    teletype(static_cast<uint8_t>(code), 7);
    return 0;
}

int16_t detect_mouse() {
    if (vector_table_byte(0x33 * 4) == 0) return 0;  // no driver: no call
    RegBlock in, out;
    in.set_ax(0x0000);
    soft_interrupt(0x33, in, out);
    if (out.ax() == 0xFFFF) mouse_present = 1;
    return static_cast<int16_t>(out.ax());
}

void mouse_state(int16_t& x, int16_t& y, int16_t& left_button, int16_t& right_button) {
    RegBlock in, out;
    in.set_ax(0x0003);
    soft_interrupt(0x33, in, out);
    x = static_cast<int16_t>(out.cx());
    y = static_cast<int16_t>(out.dx());
    left_button = out.bx() & 1;
    right_button = (out.bx() >> 1) & 1;
}

void mouse_set_position(int16_t x, int16_t y) {
    RegBlock in, out;
    in.set_ax(0x0004);
    in.set_cx(static_cast<uint16_t>(x));
    in.set_dx(static_cast<uint16_t>(y));
    soft_interrupt(0x33, in, out);
}

}  // namespace zobrik
