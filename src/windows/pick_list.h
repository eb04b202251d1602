// The pick list: a box of items with a highlight bar, for one choice.
//
// The list is not a window of the window stack: it saves and restores the
// screen under its box itself, and holds the screen shown full-screen while
// it is up.  It hides the text cursor and keeps the mouse pointer over the
// highlighted item.
#pragma once

#include <cstdint>

#include "windows/window_manager.h"

namespace zobrik {

// A text shown at a screen position while its item is highlighted.
struct ItemNote {
    const char* text;  // null for no note
    int16_t foreground, background;
    int16_t row, column;
};

// The answer when the screen cannot be shown (no terminal, or one smaller
// than 80 x 25): the caller asks in its console form.
inline constexpr int16_t kPickListNotShown = -2;

// Shows `count` items (1 or more) in a box at (top, left) with `rows`
// visible rows (1 to count; the list scrolls when there are more items), in
// one colour pair.  Frame: 0 none, -1 single line, -2 double line, any other
// value that character for every piece.  The title (empty for none) goes on
// the top border, or with `title_below` on the bottom one.  `notes` is null
// or holds one ItemNote per item.
//
// Keys: Up, Down (and the blank), Page Up and Page Down (scrolling lists
// only), Home, End; a letter that is an item's selection letter (its first
// non-blank character, folded to upper case) moves the bar to that item when
// no two items share one, else it beeps.  Enter or a left click chooses;
// Esc returns -1.
//
// Returns the chosen item's index, -1 for Esc, when memory is short, or when
// no key can come any more (the input has ended, a stop signal arrived), or
// kPickListNotShown.  The screen, the cursor and the pointer are as before,
// except that an outermost list leaves the cursor its normal shape.
int16_t pick_list(Desk& desk, int16_t top, int16_t left, const char* const* items, int16_t count,
                  int16_t rows, int16_t foreground, int16_t background, int16_t frame,
                  const char* title, int16_t title_below, const ItemNote* notes);

}  // namespace zobrik
