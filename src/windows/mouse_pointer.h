// Showing and hiding the mouse pointer.
//
// Widgets and dialogs call these only when mouse_present is set; every hide
// is matched by a later show.
#pragma once

#include <cstdint>

namespace zobrik {

// Follows the mouse driver's pointer counter: -1 after its reset (hidden),
// 0 while the pointer is shown, lower for nested hiding.
extern int16_t pointer_level;

void hide_mouse_pointer();
// Never raises pointer_level above 0, like the driver's counter.
void show_mouse_pointer();
// With a mouse present, puts the pointer on the cell at column 39, row 12
// (x 312, y 96 in the driver's 640 x 200).
void centre_mouse_pointer();

}  // namespace zobrik
