// Message boxes: framed windows with a title on the top border.
#pragma once

#include <cstdint>

#include "windows/window_manager.h"

namespace zobrik {

// The standard colours of the program's boxes (the fatal error box has its own).
inline constexpr int16_t kBoxTextFg = 7, kBoxTextBg = 1;     // light grey on blue
inline constexpr int16_t kBoxFrameStyle = 2;                 // double line
inline constexpr int16_t kBoxTitleFg = 14, kBoxTitleBg = 1;  // yellow on blue

// Opens a box with its top-left corner (the frame's corner) at (top, left)
// and an interior of rows x columns, cleared in the text colours; with a
// frame style above 0 the frame is drawn and the title and footer (empty
// for none) are centred on its top and bottom rows.  When the desk's shadows
// are on the box casts one.  The new window becomes the current window, its
// text cursor at (0, 0); the screen cursor is where it was.  The desk owns
// the window until close_window.
//
// Returns null, with the screen untouched, when memory is short, when the
// screen cannot be shown (no terminal, or one smaller than 80 x 25), or
// when the box would not lie wholly on the screen.  Callers then ask in
// their console form.
Window* open_box(Desk& desk, int16_t top, int16_t left, int16_t rows, int16_t columns,
                 int16_t text_fg, int16_t text_bg, int16_t frame_style, int16_t frame_fg,
                 int16_t frame_bg, const char* title, int16_t title_fg, int16_t title_bg,
                 const char* footer, int16_t footer_fg, int16_t footer_bg);

}  // namespace zobrik
