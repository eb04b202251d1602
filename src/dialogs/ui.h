// What every question the program asks works with: the desk its boxes open
// on, the keyboard it reads, the screen and the clock, and the console for
// the plain-text form of a question when no box can open.
//
// A Ui only refers to these; whoever starts the screen (run control, a test)
// owns them.  Dialogs are functions of a Ui and their arguments that return
// the answer.
#pragma once

#include "platform/clock.h"
#include "platform/console_output.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "windows/window_manager.h"

namespace zobrik {

// The dialog box that is open and where the cursor stood before it, so that
// the exit clean-up can close a box left open when the run ends inside it.
struct DialogState {
    Window* window = nullptr;  // the open dialog box (Enter Filenames, Missing
                               // Initialization File, a confirmation, Hardware Problem)
    int16_t cursor_row = 0;    // the screen cursor when the dialog began
    int16_t cursor_column = 0;
};

struct Ui {
    Ui(Desk& desk_in, Console& console_in)
        : desk(desk_in),
          keyboard(desk_in.keyboard()),
          screen(desk_in.screen()),
          clock(desk_in.clock()),
          console(console_in) {}
    Ui(const Ui&) = delete;
    Ui& operator=(const Ui&) = delete;

    Desk& desk;
    Keyboard& keyboard;
    Screen& screen;
    Clock& clock;
    Console& console;
    DialogState dialog;
};

}  // namespace zobrik
