// The dialog box that is open, kept in the Ui (dialogs/ui.h), so that the
// exit clean-up can close a box left open when the run ends inside it.
#pragma once

#include "dialogs/ui.h"

namespace zobrik {

// Notes the screen cursor as the dialog's.
void save_dialog_cursor(Ui& ui);
// Puts the screen cursor back where the dialog found it.
void restore_dialog_cursor(Ui& ui);
// For the exit clean-up: closes a dialog box still open (the screen beneath
// it restored) and puts the cursor back.  Nothing when none is open.
void close_open_dialog(Ui& ui);

}  // namespace zobrik
