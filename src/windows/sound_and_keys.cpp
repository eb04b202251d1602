#include "windows/sound_and_keys.h"

#include "platform/machine.h"
#include "screen/video.h"

namespace zobrik {

void beep() {
    tone(500, 4);
}

void flush_keyboard() {
    for (;;) {
        RegBlock in, out;
        in.ah = 0x01;
        soft_interrupt(0x16, in, out);
        if (zero_flag()) return;
        in.ah = 0x00;
        soft_interrupt(0x16, in, out);
    }
}

}  // namespace zobrik
