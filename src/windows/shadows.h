// Drop shadows of windows.
//
// A shadow is a strip two columns wide beside a window and a strip one row
// high above or below it, offset so that the window seems to float.  It
// either repaints the colours of the cells under it (character 0) or paints a
// chosen character.  Shadows are switched on and off for the whole program
// with enable_shadows; while they are on, every box that opens gets one.
//
// The window manager reaches shadows only through shadow_operations, which
// does nothing until shadows are first enabled.
#pragma once

#include <cstdint>

namespace zobrik {

// The settings for new shadows (all 0 at start): the side (shadow_type 0
// off, 1-8 as below), the character painted (0: keep the characters), and
// the colour pair.
//   1 below and right   2 below   3 below and left   4 left
//   5 above and left    6 above   7 above and right  8 right
extern int16_t shadow_type;
extern int16_t shadow_char;
extern int16_t shadow_fg;
extern int16_t shadow_bg;

// One window's shadow.  Allocate the record zero-filled (new Shadow{}) and
// free it with delete after shadow_destroy; the strip buffers belong to the
// shadow operations.
struct Shadow {
    int16_t top = 0, left = 0, height = 0, width = 0;  // the rectangle that casts it
    int16_t type = 0;  // copy of shadow_type once the strips are allocated; 0 before and after
    int16_t shadow_char = 0, shadow_fg = 0, shadow_bg = 0;  // copies of the settings
    int16_t h_row = 0;                                      // the horizontal strip's row
    int16_t h_first = 0, h_last = 0;                        // and its first and last column
    uint16_t* h_cells = nullptr;                            // cells saved under it
    int16_t v_left = 0, v_right = 0;                        // the vertical strip's two columns
    int16_t v_top = 0, v_bottom = 0;                        // and its first and last row
    uint16_t* v_cells = nullptr;                            // cells saved under it, two a row
    // 0 none; 1 shown; 2 made but not shown; 3 off the screen; 4 off the
    // screen while its window is swapped out.
    int16_t state = 0;
};

struct ShadowOperations {
    int16_t (*appear)(Shadow* shadow);
    void (*toggle)(Shadow* shadow);
    void (*destroy)(Shadow* shadow);
};
extern ShadowOperations shadow_operations;

// Plugs the shadow operations in (the first time) and stores the settings.
void enable_shadows(int16_t type, int16_t foreground, int16_t background, int16_t character);

// Stores the rectangle in the record and lets the shadow appear; nothing for
// a null record.
void attach_shadow(int16_t top, int16_t left, int16_t height, int16_t width, Shadow* shadow);

// Makes and shows the shadow.  Returns 0; -3 with shadows off, -4 when the
// rectangle is too small for the type, -1 without memory, -2 when the shadow
// would lie off the screen (it is then never drawn).
int16_t shadow_appear(Shadow* shadow);
// A shown shadow is taken off the screen, a hidden one shown again.
void shadow_toggle(Shadow* shadow);
// Frees the strip buffers (the screen is not touched); type and state become 0.
void shadow_destroy(Shadow* shadow);
// For a shown shadow whose box is about to go: takes it off the screen,
// destroys it and frees the record.  Nothing for a null record.
void shadow_delete(Shadow* shadow);

}  // namespace zobrik
