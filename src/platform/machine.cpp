#include "platform/machine.h"

namespace zobrik {

int16_t soft_interrupt(int number, const RegBlock& in, RegBlock& out) {
    RegBlock result;
    bool carry = true;
    switch (number) {
        case 0x10:
            carry = video_service(in, result);
            break;
        case 0x11:
            carry = equipment_service(in, result);
            break;
        case 0x16:
            carry = keyboard_service(in, result);
            break;
        case 0x21:
            carry = dos_service(in, result);
            break;
        case 0x33:
            carry = mouse_service(in, result);
            break;
        default:
            result.set_ax(1);
            break;  // invalid function
    }
    out = result;
    if (!carry) return 0;
    uint16_t ax = out.ax();
    return static_cast<int16_t>(ax == 0 ? 99 : ax);
}

}  // namespace zobrik
