// Interrupt 21h DOS services.
#include "platform/machine.h"

namespace zobrik {

// Not served yet: every function fails as an invalid function.
bool dos_service(const RegBlock&, RegBlock& out) {
    out.set_ax(1);
    return true;
}

}  // namespace zobrik
