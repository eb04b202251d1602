/*
 * Points break_dialog at the between-files interrupt dialog, which check_break runs, and registers
 * the handlers for device errors, a missing INI file and the service choice.
 */
#include "dialogs/dialog_hooks.h"

#include "config/settings_load.h"
#include "dialogs/break_hooks.h"
#include "dialogs/critical_error.h"
#include "dialogs/missing_ini.h"
#include "dialogs/service_list.h"
#include "dialogs/too_long_line.h"
#include "dialogs/user_interrupt.h"

namespace zobrik {

void install_dialogs() {
    break_dialog = [] { interrupt_dialog_between_files(); };
    install_critical_error_handler();
    set_missing_ini_prompt(missing_ini_prompt);
    set_service_pick_list(select_service_dialog);
}

}  // namespace zobrik
