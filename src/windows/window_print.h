// Printing into the current window (printing in colour at the screen
// cursor is Screen::screen_printf).
//
// The formats are always the program's own literal texts: outside text (a
// file name, a line) is passed as an argument to "%s", never as a format.
// The printing operations leave the screen cursor where it was; the
// window's text cursor moves.
#pragma once

#include <cstdint>
#include <string_view>

#include "windows/window_manager.h"

namespace zobrik {

// Formats like printf into a buffer of the format's length + 100 bytes
// (longer results are cut there) and prints it into the window.  With
// `interpret` 0 the text is written as by window_write.  Otherwise newlines,
// tabs and backspaces act and long lines are cut at blanks: a line that fits
// on its row is shown whole; a longer one is cut after its last blank that
// fits and the rest of it, up to its newline, is dropped; a line without a
// blank that starts at the first column is cut after the interior's width; a
// newline starts the next row at its first column; text that runs below the
// last row scrolls the interior up one line.  Lines never wrap.
// Returns 0, or -1 when the window is not the current window or memory is short.
int16_t window_printf(Desk& desk, Window* window, int16_t interpret, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// Prints a text already formatted, as window_printf prints its result.
// Returns 0, or -1 when the window is not the current window.
int16_t window_print(Desk& desk, Window* window, int16_t interpret, std::string_view text);

// Writes the text at the window's text cursor, every character as a glyph,
// as far as the interior's right edge.  Returns 0, or -1 when the window is
// not the current window.
int16_t window_write(Desk& desk, Window* window, const char* text);

// Writes the text centred within `width` columns on an interior row of the
// current window (from column 0 when it is longer than the width).
void window_write_centred(Desk& desk, Window* window, const char* text, int16_t width, int16_t row);

}  // namespace zobrik
