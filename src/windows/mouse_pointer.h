// Showing and hiding the mouse pointer.
//
// Widgets and dialogs call these only when a mouse is present; every hide is
// matched by a later show.  The desk's pointer_level follows the driver's
// pointer counter.
#pragma once

#include "windows/window_manager.h"

namespace zobrik {

void hide_mouse_pointer(Desk& desk);
// Never raises pointer_level above 0, like the driver's counter.
void show_mouse_pointer(Desk& desk);
// With a mouse present, puts the pointer on the cell at column 39, row 12
// (x 312, y 96 in the driver's 640 x 200).
void centre_mouse_pointer(Desk& desk);

}  // namespace zobrik
