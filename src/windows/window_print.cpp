/*
 * Puts text into the current window's interior, either as plain glyphs or with newlines, tabs and
 * backspaces acted on. A formatted text goes from window_printf to window_print, which hands it to
 * window_write or interpreting_print. Both of these set the screen cursor from the window's text
 * cursor, put cells at it, advance cursor_col by hand and at the end restore the screen cursor
 * they found. A window that is not current is refused before anything is drawn.
 */
#include "windows/window_print.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace zobrik {

namespace {

// The window lends only its colours: the cell goes to the screen cursor, so callers place that
// first and count cursor_col themselves.
void write_at_cursor(Screen& screen, uint8_t character, const Window& window) {
    screen.put_cell(character, window.text_fg, window.text_bg);
}

// The interpreting print of a text into the current window.
void interpreting_print(Desk& desk, Window* window, const char* text) {
    Screen& screen = desk.screen();
    const int16_t W = interior_columns(*window);
    const int16_t b = frame_width(*window);
    const auto length = static_cast<long>(std::strlen(text));
    int16_t saved_row = 0, saved_column = 0;
    screen.get_cursor(saved_row, saved_column);
    long p = 0;
    bool suppress = false;

    window_place_cursor(desk, window->cursor_row, window->cursor_col);
    for (;;) {
        // Where the piece starts in the interior.
        long s = 0;
        if (!window_scroll_if_needed(desk, window)) {
            int16_t row = 0, column = 0;
            screen.get_cursor(row, column);
            // Counted from the interior: with left 10 and a frame the first cell is at 11, so
            // screen column 14 gives s = 3.
            s = column - window->left - b;
            if (s < 0) s = 0;
        }
        // Where it may end: at the last blank or newline that fits.
        long q = p + (W - s);
        if (q < p) q = p;  // a screen cursor beyond the interior leaves no room
        if (q >= length) {
            q = length;
        } else {
            // With W = 10 and "hello wonderful\n", q falls from 10 to the blank at 5 and "hello"
            // is shown. The rest starts at s = 5 with no blank in reach, so suppress stays set and
            // p advances one character at a time until the newline comes within reach.
            while (q > p && text[q] != ' ' && text[q] != '\n')
                --q;
            if (q == p) {
                if (s == 0)
                    q = p + W;
                else
                    suppress = true;
            }
        }
        // The walk over the piece.
        long end = q;  // where the piece ended
        bool ended_early = false;
        for (long i = p; i < q; ++i) {
            auto c = static_cast<uint8_t>(text[i]);
            if (c >= 32) {
                if (!suppress) {
                    write_at_cursor(screen, c, *window);
                    ++window->cursor_col;
                }
            } else if (c == 8) {
                if (s > 0) screen.cursor_left();
            } else if (c == 9) {
                // Tab stops lie at multiples of 8: column 3 goes to 8, column 8 to 16. The piece
                // ends here because the room left has changed.
                window->cursor_col = static_cast<int16_t>((window->cursor_col / 8 + 1) * 8);
                if (window->cursor_col >= W) {
                    window->cursor_col = W;
                    suppress = true;
                }
                end = i;
                ended_early = true;
                break;
            } else if (c == 10) {
                ++window->cursor_row;
                window->cursor_col = 0;
                suppress = false;
                end = i;
                ended_early = true;
                break;
            }
        }
        if (!ended_early) {
            if (q >= length) {
                window_sync_cursor(desk, window);
                screen.set_cursor(saved_row, saved_column);
                return;
            }
            if (text[q] == '\n') {
                ++window->cursor_row;
                window->cursor_col = 0;
                suppress = false;
            } else {
                window_sync_cursor(desk,
                                   window);  // the line did not fit: the rest of it is not shown
                suppress = true;
            }
        }
        window_place_cursor(desk, window->cursor_row, window->cursor_col);
        // Skips the blank, tab or newline the piece ended on. After a final newline p equals
        // length, and one more round with an empty piece lets the interior scroll before the
        // return.
        p = end + 1;
        if (p > length) {  // the text ended at the character the piece ended on
            window_sync_cursor(desk, window);
            screen.set_cursor(saved_row, saved_column);
            return;
        }
    }
}

}  // namespace

int16_t window_printf(Desk& desk, Window* window, int16_t interpret, const char* format, ...) {
    if (!window || window != desk.current_window()) return -1;
    const std::size_t size = std::strlen(format) + 100;
    char* buffer = new (std::nothrow) char[size];
    if (!buffer) return -1;
    va_list arguments;
    va_start(arguments, format);
    // Stores at most size - 1 characters and a terminator: the format "%s" leaves room for 101
    // characters.
    std::vsnprintf(buffer, size, format, arguments);
    va_end(arguments);
    window_print(desk, window, interpret, buffer);
    delete[] buffer;
    return 0;
}

int16_t window_print(Desk& desk, Window* window, int16_t interpret, std::string_view text) {
    if (!window || window != desk.current_window()) return -1;
    // A view need not end in a zero, which both writers rely on; the copy adds one and stops at
    // the first zero inside the text.
    const std::string terminated(text.substr(0, text.find('\0')));
    if (interpret == 0)
        window_write(desk, window, terminated.c_str());
    else
        interpreting_print(desk, window, terminated.c_str());
    return 0;
}

int16_t window_write(Desk& desk, Window* window, const char* text) {
    if (!window || window != desk.current_window()) return -1;
    Screen& screen = desk.screen();
    int16_t saved_row = 0, saved_column = 0;
    screen.get_cursor(saved_row, saved_column);
    window_place_cursor(desk, window->cursor_row, window->cursor_col);
    window_scroll_if_needed(desk, window);
    // Taken after the scroll, which may have reset the column: 20 columns with the cursor at 15
    // leave room for 5 characters.
    const int room = interior_columns(*window) - window->cursor_col;
    for (int i = 0; i < room && text[i]; ++i) {
        write_at_cursor(screen, static_cast<uint8_t>(text[i]), *window);
        ++window->cursor_col;
    }
    screen.set_cursor(saved_row, saved_column);
    return 0;
}

void window_write_centred(Desk& desk, Window* window, const char* text, int16_t width,
                          int16_t row) {
    const auto length = static_cast<int>(std::strlen(text));
    // A text of 7 in a width of 20 starts at column 6; an odd blank goes to the right.
    const auto column = static_cast<int16_t>(length > width ? 0 : (width - length) / 2);
    window_locate(desk, row, column);
    window_write(desk, window, text);
}

}  // namespace zobrik
