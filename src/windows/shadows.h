// Drop shadows of windows.
//
// A shadow is a strip two columns wide beside a window and a strip one row
// high above or below it, offset so that the window seems to float.  It
// either repaints the colours of the cells under it (character 0) or paints a
// chosen character.  Shadows are switched on and off for a whole Desk with
// enable_shadows; while they are on, every box that opens gets one.
//
// The window manager reaches shadows only through shadow_toggle and
// shadow_destroy, which, like attach_shadow, do nothing until shadows are
// first enabled on the desk.
#pragma once

#include <cstdint>
#include <vector>

namespace zobrik {

class Desk;

// The settings for new shadows: the side (type 0 off, 1-8 as below), the
// character painted (0: keep the characters), and the colour pair.
//   1 below and right   2 below   3 below and left   4 left
//   5 above and left    6 above   7 above and right  8 right
struct ShadowSettings {
    int16_t type = 0;
    int16_t fg = 0;
    int16_t bg = 0;
    int16_t character = 0;
};

// One window's shadow, owned by its window (or its pick list).
struct Shadow {
    int16_t top = 0, left = 0, height = 0, width = 0;  // the rectangle that casts it
    int16_t type =
        0;  // copy of the settings' type once the strips are allocated; 0 before and after
    int16_t shadow_char = 0, shadow_fg = 0, shadow_bg = 0;  // copies of the settings
    int16_t h_row = 0;                                      // the horizontal strip's row
    int16_t h_first = 0, h_last = 0;                        // and its first and last column
    std::vector<uint16_t> h_cells;                          // cells saved under it
    int16_t v_left = 0, v_right = 0;                        // the vertical strip's two columns
    int16_t v_top = 0, v_bottom = 0;                        // and its first and last row
    std::vector<uint16_t> v_cells;                          // cells saved under it, two a row
    // 0 none; 1 shown; 2 made but not shown; 3 off the screen; 4 off the
    // screen while its window is swapped out.
    int16_t state = 0;
};

// Plugs the shadow operations in (the first time) and stores the settings.
void enable_shadows(Desk& desk, int16_t type, int16_t foreground, int16_t background,
                    int16_t character);

// Stores the rectangle in the record and lets the shadow appear; nothing for
// a null record.
void attach_shadow(Desk& desk, int16_t top, int16_t left, int16_t height, int16_t width,
                   Shadow* shadow);

// Makes and shows the shadow.  Returns 0; -3 with shadows off, -4 when the
// rectangle is too small for the type, -1 without memory, -2 when the shadow
// would lie off the screen (it is then never drawn).
int16_t shadow_appear(Desk& desk, Shadow* shadow);
// A shown shadow is taken off the screen, a hidden one shown again.
void shadow_toggle(Desk& desk, Shadow* shadow);
// Frees the strip buffers (the screen is not touched); type and state become 0.
void shadow_destroy(Desk& desk, Shadow* shadow);
// For a shown shadow whose box is about to go: takes it off the screen and
// destroys it.  Nothing for a null record.
void shadow_delete(Desk& desk, Shadow* shadow);

}  // namespace zobrik
