// Interrupt 11h: the equipment list.
#include "platform/machine.h"

namespace zobrik {

bool equipment_service(const RegBlock&, RegBlock& out) {
    out.set_ax(bios_data().equipment_word);
    return false;
}

}  // namespace zobrik
