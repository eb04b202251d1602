// Transitional: see machine_dos.h.
#include "platform/machine_dos.h"

namespace zobrik {

int16_t soft_interrupt(int number, const RegBlock& in, RegBlock& out) {
    RegBlock result;
    bool carry = true;
    if (number == 0x21)
        carry = dos_service(in, result);
    else
        result.set_ax(1);  // invalid function
    // Stored only now, so one block can serve as both `in` and `out`.
    out = result;
    if (!carry) return 0;
    const uint16_t ax = out.ax();
    // Zero means success to the caller, so a failure with AX 0 becomes 99.
    return static_cast<int16_t>(ax == 0 ? 99 : ax);
}

void call_interrupt_vector(int, RegBlock& registers) {
    registers.al = 3;
}

}  // namespace zobrik
