#include "dialogs/dialog_hooks.h"

#include "dialogs/break_hooks.h"
#include "dialogs/critical_error.h"
#include "dialogs/too_long_line.h"
#include "dialogs/user_interrupt.h"
#include "text/engine.h"

namespace zobrik {

void install_dialogs() {
    break_dialog = [] { interrupt_dialog_between_files(); };
    install_critical_error_handler();
    engine_hooks.too_long_line = too_long_line_dialog;
}

}  // namespace zobrik
