#include "windows/mouse_pointer.h"

namespace zobrik {

// The terminal draws its own pointer, so only the counter is kept.
void hide_mouse_pointer(Desk& desk) {
    --desk.pointer_level;
}

void show_mouse_pointer(Desk& desk) {
    if (desk.pointer_level != 0) ++desk.pointer_level;
}

void centre_mouse_pointer(Desk& desk) {
    if (!desk.keyboard().mouse_present()) return;
    desk.keyboard().mouse_set_position((640 / 79) * 39, (200 / 24) * 12);
}

}  // namespace zobrik
