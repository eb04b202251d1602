#include "windows/mouse_pointer.h"

#include "platform/machine.h"
#include "screen/keyboard.h"

namespace zobrik {

int16_t pointer_level = -1;

namespace {
void mouse_call(uint16_t function) {
    RegBlock in, out;
    in.set_ax(function);
    soft_interrupt(0x33, in, out);
}
}  // namespace

void hide_mouse_pointer() {
    --pointer_level;
    mouse_call(0x0002);
}

void show_mouse_pointer() {
    if (pointer_level != 0) ++pointer_level;
    mouse_call(0x0001);
}

void centre_mouse_pointer() {
    if (!mouse_present) return;
    mouse_set_position((640 / 79) * 39, (200 / 24) * 12);
}

}  // namespace zobrik
