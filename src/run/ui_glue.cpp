#include "run/ui_glue.h"

#include <cstdlib>
#include <memory>
#include <utility>

#include "dialogs/critical_error.h"
#include "dialogs/user_interrupt.h"
#include "platform/front_end.h"
#include "platform/machine.h"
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
    delete the_ui;
    the_ui = nullptr;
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
}

Ui& process_ui() {
    if (!the_ui) start_ui();  // a question asked before the run started its screen
    return the_ui->ui;
}

Console& process_console() {
    return process_ui().console;
}

DeviceErrorPolicy& process_device_policy() {
    if (!the_ui) start_ui();
    return the_ui->hardware_problem;
}

}  // namespace zobrik
