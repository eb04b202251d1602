/*
 * Both functions only forward to the desk's screen or keyboard.
 */
#include "windows/sound_and_keys.h"

namespace zobrik {

void beep(Desk& desk) {
    desk.screen().tone(500, 4);
}

void flush_keyboard(Desk& desk) {
    desk.keyboard().flush_keyboard();
}

}  // namespace zobrik
