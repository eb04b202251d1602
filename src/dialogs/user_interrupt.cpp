#include "dialogs/user_interrupt.h"

#include <string>
#include <vector>

#include "dialogs/break_hooks.h"
#include "dialogs/confirm_file.h"
#include "run/run_end.h"
#include "text/engine.h"

namespace zobrik {

namespace {
constexpr const char* kTitle = " User Interrupt ";
}

void interrupt_dialog_between_files() {
    break_requested = 0;
    static const std::vector<std::string> kLabels = {"Resume", "Stop"};
    if (ask_console_choice(kLabels, kTitle, "Stop the program?", "RS", 1) != 0)
        end_run(kExitUserStop);
}

int interrupt_dialog_in_file() {
    break_requested = 0;
    static const std::vector<std::string> kLabels = {"Resume", "Stop", "sKip file",
                                                     "Finish & stop"};
    return ask_console_choice(kLabels, kTitle,
                              "Stop the program?  Skip this file or finish it and then stop?",
                              "RSKF", kStopRun);
}

}  // namespace zobrik
