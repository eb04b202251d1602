// The dialog box that is open and where the cursor stood before it, so that
// the exit clean-up can close a box left open when the run ends inside it.
#pragma once

#include <cstdint>

#include "windows/window_manager.h"

namespace zobrik {

struct DialogState {
    Window* window = nullptr;  // the open dialog box (Enter Filenames, Missing
                               // Initialization File, a confirmation, Hardware Problem)
    int16_t cursor_row = 0;    // the screen cursor when the dialog began
    int16_t cursor_column = 0;
};
extern DialogState dialog_state;

// Notes the screen cursor as the dialog's.
void save_dialog_cursor();
// Puts the screen cursor back where the dialog found it.
void restore_dialog_cursor();

// For the exit clean-up: closes a dialog box still open (the screen beneath
// it restored) and puts the cursor back.  Nothing when none is open.
void close_open_dialog();

}  // namespace zobrik
