// The screen cursor: moves, shapes, and the kind of display.
#pragma once

#include <cstdint>

namespace zobrik {

// One column left; -1 at column 0.
int16_t cursor_left();
// One column right, or to column 0 of the next row from the last column;
// -1 at the end of row 24 or below.
int16_t cursor_right();
// The cursor's scan lines (0 to 13, else -1 with nothing changed); `hide`
// not 0 makes it invisible.
int16_t set_cursor_shape(int16_t hide, int16_t first, int16_t last);
void hide_cursor();
// Lines 11 to 12 on a monochrome display, 6 to 7 otherwise.
void normal_cursor();
// 1 for a monochrome display (equipment list bits 4 and 5 both set), else 0.
int16_t is_monochrome();

}  // namespace zobrik
