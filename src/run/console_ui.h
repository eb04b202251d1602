// The screen, keyboard, desk and console of one run of the program, built
// on a front end: the terminal when there is one (open_console), a plain
// console, or a test's.  run_program makes one and hands its Ui to the Run;
// the terminal's modes are given back when it ends.
#pragma once

#include <memory>

#include "dialogs/critical_error.h"
#include "dialogs/ui.h"
#include "dialogs/user_interrupt.h"
#include "platform/front_end.h"
#include "platform/machine.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "windows/window_manager.h"

namespace zobrik {

class ConsoleUi {
  public:
    // Plugs the break question into the keyboard, looks for the mouse and
    // centres its pointer.
    explicit ConsoleUi(std::unique_ptr<FrontEnd> front_end);
    ConsoleUi(const ConsoleUi&) = delete;
    ConsoleUi& operator=(const ConsoleUi&) = delete;

    Ui& ui() { return ui_; }
    // The Hardware Problem question, as the policy of the run's files.
    DeviceErrorPolicy& hardware_problem() { return hardware_problem_; }

  private:
    // In the order they are built: each refers to those before it.
    std::unique_ptr<FrontEnd> front_end_;
    Machine machine_{*front_end_};
    Screen screen_{machine_, system_clock()};
    Keyboard keyboard_{machine_, screen_};
    Desk desk_{screen_, keyboard_};
    Console console_{machine_};
    Ui ui_{desk_, console_};
    BreakQuestion break_question_{ui_};
    HardwareProblemQuestion hardware_problem_{ui_};
};

}  // namespace zobrik
