// The stack of overlapping text windows that every box is made of, and the
// Desk that owns it.
//
// A window is a rectangle of the 80 x 25 screen.  While it is shown, the
// cells it covers are held in its saved_cells, so that closing it puts the
// screen back exactly as it was.  Windows lie on each other in the order they
// were opened; only the topmost, the current window, takes text and cursor
// operations, but any open window can be closed and those above it stay.
//
// Boxes are opened with open_box (windows/boxes.h), which links them on top.
// The Desk owns every window record, saved-cell buffer and shadow record;
// the callers own the texts they pass.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "screen/keyboard.h"
#include "screen/video.h"
#include "windows/shadows.h"

namespace zobrik {

struct Window {
    int16_t top = 0;     // screen row of the top-left corner (the frame's corner when framed)
    int16_t left = 0;    // screen column of the top-left corner
    int16_t height = 0;  // outer height: the interior rows, + 2 when framed
    int16_t width = 0;   // outer width: the interior columns, + 2 when framed
    int16_t text_fg = 0, text_bg = 0;  // the interior's colour pair
    int16_t frame_style = 0;           // 0 none, 1 single line, 2 or more double line
    int16_t frame_fg = 0, frame_bg = 0;
    int16_t title_fg = 0, title_bg = 0;
    int16_t footer_fg = 0, footer_bg = 0;
    int16_t cursor_row = 0, cursor_col = 0;  // text cursor, relative to the interior
    int16_t end_row = 0;                     // top + the number of interior rows
    int16_t end_col = 0;                     // left + the number of interior columns
    const char* title = nullptr;             // the caller's; read only while opening
    const char* footer = nullptr;            // the caller's; read only while opening
    // height x width cells, row after row: while shown, the cells under the
    // window; while swapped out, the window's own.
    std::vector<uint16_t> saved_cells;
    Window* above = nullptr;         // opened on top of this one; null for the current window
    Window* below = nullptr;         // current when this one opened; null for the bottom window
    std::unique_ptr<Shadow> shadow;  // null when it has none
};

// The windows of one screen, with the settings that every box shares: the
// shadow settings, the mouse pointer's level, the pick lists being shown.
class Desk {
  public:
    // Draws through the screen and reads keys through the keyboard (neither
    // owned; both must outlive the desk).
    Desk(Screen& screen, Keyboard& keyboard) : screen_(screen), keyboard_(keyboard) {}
    // Windows still open go without being drawn off: their claims on the
    // screen are given back.
    ~Desk();
    Desk(const Desk&) = delete;
    Desk& operator=(const Desk&) = delete;

    Screen& screen() { return screen_; }
    Keyboard& keyboard() { return keyboard_; }
    Machine& machine() { return screen_.machine(); }
    Clock& clock() { return screen_.clock(); }

    // The topmost open window; null when none is open.
    Window* current_window() const { return current_; }
    bool is_open(const Window* window) const;

    // The shadow that new boxes cast (all 0 at start: none).  The shadow
    // operations do nothing until shadows are first enabled.
    ShadowSettings shadows;
    bool shadows_plugged_in = false;

    // Follows the mouse driver's pointer counter: -1 (hidden) at the start,
    // 0 while the pointer is shown, lower for nested hiding.
    int16_t pointer_level = -1;

    // Pick lists being shown (nested lists are allowed).
    int16_t pick_depth = 0;

    // ---- For the window manager and the boxes ----
    // Takes a new window on top of the stack; it becomes the current window.
    Window* push(std::unique_ptr<Window> window);
    // Frees a window that is unlinked from the stack already.
    void destroy(Window* window);
    void set_current(Window* window) { current_ = window; }

    // Every allocation of the window layer asks here first, so that a
    // failure can be answered the way the layer promises (a null box, a
    // failed swap, no shadow).  Test seam: the allocation after `successes`
    // more successful ones fails; -1 lets all succeed.
    void fail_allocation_after(int successes) { allocations_left_ = successes; }
    bool allocation_fails();
    // A zero-filled buffer of `count` cells; false when memory is short.
    bool allocate_cells(std::vector<uint16_t>& cells, std::size_t count);

  private:
    Screen& screen_;
    Keyboard& keyboard_;
    std::vector<std::unique_ptr<Window>> windows_;  // every open window
    Window* current_ = nullptr;
    int allocations_left_ = -1;
};

// The frame width b of a window (1 when framed) and its interior size.
int16_t frame_width(const Window& window);
int16_t interior_rows(const Window& window);
int16_t interior_columns(const Window& window);

// Closes an open window and frees it.  Returns 0; -1 for a null window, for
// a window that is not open, for a window that is neither current nor below
// another, or when a swap finds no memory (the window stays open; windows
// above it already taken off the screen stay off it).
int16_t close_window(Desk& desk, Window* window);

// Exchanges the window's rectangle with its saved_cells and toggles its
// shadow.  Returns 0, or -1 without memory.
int16_t window_swap(Desk& desk, Window* window);

// Rectangle copies between the screen and a buffer, inclusive bounds, row
// after row.  Parts of the rectangle off the screen are left out (their
// buffer cells are kept but not copied).  Return 0.
int16_t save_screen_rect(Screen& screen, int16_t top, int16_t left, int16_t bottom, int16_t right,
                         uint16_t* buffer);
int16_t restore_screen_rect(Screen& screen, int16_t top, int16_t left, int16_t bottom,
                            int16_t right, const uint16_t* buffer);
// Exchanges the rectangle with the buffer.  Returns 0, or -1 without memory
// (then nothing changed).
int16_t swap_screen_rect(Desk& desk, int16_t top, int16_t left, int16_t bottom, int16_t right,
                         uint16_t* buffer);

// A frame drawn on a rectangle's outline.
struct FrameKind {
    enum Kind : uint8_t { kSingle, kDouble, kCharacter };
    Kind kind = kDouble;
    uint8_t character = 0;  // with kCharacter, every piece of the frame
};
// Draws the frame in the colour pair; the screen cursor is put back.
void draw_frame(Screen& screen, int16_t top, int16_t left, int16_t bottom, int16_t right,
                int16_t foreground, int16_t background, FrameKind kind);

// The current window's text cursor, without a bound tested; the screen
// cursor does not move.
void window_locate(Desk& desk, int16_t row, int16_t column);
// Sets the current window's text cursor and moves the screen cursor there.
// Returns 0, or -1 (nothing changed) below the last interior row or right of
// the last interior column.  Negative positions are not refused.
int16_t window_place_cursor(Desk& desk, int16_t row, int16_t column);
// Takes the window's text cursor from the screen cursor.  Returns 0, or -1
// when the window is not the current window.
int16_t window_sync_cursor(Desk& desk, Window* window);
// Scrolls the interior up one line when the text cursor lies below its last
// row, and puts the cursor at the start of the last row.  Returns 1 when it
// scrolled, else 0.
int16_t window_scroll_if_needed(Desk& desk, Window* window);
// Scrolls the interior by `lines` (0 blanks it), up for direction 0, else
// down; new rows are blank in the text colours.  Returns 0, or -1 when the
// window is not the current window.
int16_t window_scroll(Desk& desk, Window* window, int16_t lines, int16_t direction);

}  // namespace zobrik
