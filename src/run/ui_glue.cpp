#include "run/ui_glue.h"

#include <cstdlib>
#include <memory>
#include <utility>

#include "config/settings.h"
#include "config/settings_load.h"
#include "dialogs/critical_error.h"
#include "dialogs/fatal_error.h"
#include "dialogs/missing_ini.h"
#include "dialogs/service_list.h"
#include "dialogs/too_long_line.h"
#include "dialogs/user_interrupt.h"
#include "platform/front_end.h"
#include "platform/machine.h"
#include "platform/text_stream.h"
#include "run/run_end.h"
#include "text/engine.h"
#include "windows/mouse_pointer.h"

namespace zobrik {

namespace {

// Everything the one Ui of the process refers to, in the order it is built.
struct ProcessUi {
    explicit ProcessUi(std::unique_ptr<FrontEnd> console_front_end)
        : front_end(std::move(console_front_end)) {}
    std::unique_ptr<FrontEnd> front_end;
    Machine machine{*front_end};
    Screen screen{machine, system_clock()};
    Keyboard keyboard{machine, screen};
    Desk desk{screen, keyboard};
    Console console{machine};
    Ui ui{desk, console};
    BreakQuestion break_question{ui};
    HardwareProblemQuestion hardware_problem{ui};
};

// TRANSITIONAL GLOBAL: the process's one Ui, for the hooks below, which
// carry no context, and for run control until it owns its Ui.  Made by
// start_ui, given back at the end of the process (the terminal with it).
ProcessUi* the_ui = nullptr;

void end_ui() {
    install_device_policy(nullptr);
    set_device_error_handler(nullptr);
    delete the_ui;
    the_ui = nullptr;
}

// The streams' and the file system's device-error hook, answered by the
// installed policy.  "Exit program" ends the run with code 3, except inside
// the exit clean-up, which then goes on with what it can still do.
bool device_error_question(int error_number, bool writing, const std::string& path) {
    switch (installed_device_policy().on_device_error(error_number, writing, path)) {
        case DeviceAnswer::Retry:
            return true;
        case DeviceAnswer::Fail:
            return false;
        case DeviceAnswer::ExitProgram:
            if (exit_cleanup_started()) return false;
            end_run(kExitFileError);
    }
    return false;
}

// The engine's Too Long Line hook: "Increase size" enlarges the arrays and
// has the same file cleaned again.
int too_long_line_question() {
    const int answer =
        too_long_line_dialog(process_ui(), work_file.current_file_name, settings.ArraySize);
    if (answer == kTooLongLineIncrease) {
        allocate_line_arrays(1);
        work_file.retry_current_file = true;
    }
    return answer;
}

}  // namespace

void start_ui() {
    if (!the_ui) start_ui(open_console());
}

void start_ui(std::unique_ptr<FrontEnd> front_end) {
    if (the_ui) return;
    the_ui = new ProcessUi(std::move(front_end));
    std::atexit(end_ui);
    Ui& ui = the_ui->ui;
    ui.keyboard.set_break_handler(&the_ui->break_question);
    ui.keyboard.detect_mouse();
    centre_mouse_pointer(ui.desk);
    install_device_policy(&the_ui->hardware_problem);
    set_device_error_handler(device_error_question);
    engine_hooks.too_long_line = too_long_line_question;
}

Ui& process_ui() {
    if (!the_ui) start_ui();  // a question asked before the run started its screen
    return the_ui->ui;
}

Console& process_console() {
    return process_ui().console;
}

void fatal_error(const char* format, const std::string& argument, bool centre) {
    fatal_error(process_ui(), format, argument, centre);
    note_fatal_error_shown();
}

}  // namespace zobrik
