#include "windows/window_manager.h"

#include "platform/machine.h"
#include "screen/video.h"
#include "windows/cell_buffers.h"
#include "windows/shadows.h"

namespace zobrik {

Window* current_window = nullptr;

int16_t frame_width(const Window& window) {
    return window.frame_style != 0 ? 1 : 0;
}

int16_t interior_rows(const Window& window) {
    return static_cast<int16_t>(window.height - 2 * frame_width(window));
}

int16_t interior_columns(const Window& window) {
    return static_cast<int16_t>(window.width - 2 * frame_width(window));
}

// ---- Rectangle copies --------------------------------------------------------

namespace {

enum class Direction { kToBuffer, kToScreen };

bool graphics_mode(int16_t mode) {
    return mode >= 4 && mode <= 6;
}

// Copies the rectangle's cells that lie on the screen.  A rectangle that
// spans whole rows goes in one block.
int16_t copy_rect(int16_t top, int16_t left, int16_t bottom, int16_t right, uint16_t* buffer,
                  Direction direction) {
    int16_t mode = 0, columns = 0, page = 0;
    get_video_mode(mode, columns, page);
    if (graphics_mode(mode)) return -1;
    int width = right - left + 1;
    if (width <= 0 || bottom < top) return 0;
    auto copy = [&](int count, int row, int column, uint16_t* cells) {
        auto offset = static_cast<uint16_t>(page * 4096 + (row * columns + column) * 2);
        if (direction == Direction::kToBuffer)
            read_screen_cells(static_cast<int16_t>(count), offset, cells);
        else
            write_screen_cells(static_cast<int16_t>(count), offset, cells);
    };
    int first_column = left < 0 ? 0 : left;
    int last_column = right >= columns ? columns - 1 : right;
    int first_row = top < 0 ? 0 : top;
    int last_row = bottom > kScreenRows - 1 ? kScreenRows - 1 : bottom;
    if (first_column > last_column || first_row > last_row) return 0;
    if (width == columns && first_column == left) {
        int rows = last_row - first_row + 1;
        copy(width * rows, first_row, left, buffer + (first_row - top) * width);
        return 0;
    }
    for (int row = first_row; row <= last_row; ++row)
        copy(last_column - first_column + 1, row, first_column,
             buffer + (row - top) * width + (first_column - left));
    return 0;
}

}  // namespace

int16_t save_screen_rect(int16_t top, int16_t left, int16_t bottom, int16_t right,
                         uint16_t* buffer) {
    return copy_rect(top, left, bottom, right, buffer, Direction::kToBuffer);
}

int16_t restore_screen_rect(int16_t top, int16_t left, int16_t bottom, int16_t right,
                            const uint16_t* buffer) {
    // The copy to the screen only reads the buffer.
    return copy_rect(top, left, bottom, right, const_cast<uint16_t*>(buffer), Direction::kToScreen);
}

int16_t swap_screen_rect(int16_t top, int16_t left, int16_t bottom, int16_t right,
                         uint16_t* buffer) {
    int rows = bottom - top + 1, columns = right - left + 1;
    size_t count = rows > 0 && columns > 0 ? static_cast<size_t>(rows) * columns : 0;
    uint16_t* temporary = allocate_cells(count);
    if (!temporary) return -1;
    save_screen_rect(top, left, bottom, right, temporary);
    restore_screen_rect(top, left, bottom, right, buffer);
    for (size_t i = 0; i < count; ++i)
        buffer[i] = temporary[i];
    free_cells(temporary);
    return 0;
}

// ---- The stack -----------------------------------------------------------------

int16_t window_swap(Window* window) {
    int16_t result = swap_screen_rect(
        window->top, window->left, static_cast<int16_t>(window->top + window->height - 1),
        static_cast<int16_t>(window->left + window->width - 1), window->saved_cells);
    if (result == 0 && window->shadow) shadow_operations.toggle(window->shadow);
    return result;
}

namespace {
bool is_open(const Window* window) {
    for (const Window* w = current_window; w; w = w->below)
        if (w == window) return true;
    return false;
}
}  // namespace

int16_t close_window(Window* window) {
    // A record that is not on the stack (closed already) is never touched.
    if (!window || !is_open(window)) return -1;
    bool was_current = window == current_window;
    if (was_current) {
        if (window_swap(window) != 0) return -1;
    } else {
        if (!window->above) return -1;
        // Take the windows above off the screen from the top down, then this one.
        Window* walked = current_window;
        while (walked->below && walked != window) {
            if (window_swap(walked) != 0) return -1;
            walked = walked->below;
        }
        if (window_swap(walked) != 0) return -1;
        // Unlink it, and put the windows above back from the bottom up: each
        // saves what is now under it, which no longer holds this window.
        Window* above = window->above;
        if (!window->below) {
            above->below = nullptr;
        } else {
            window->below->above = above;
            above->below = window->below;
        }
        for (Window* w = above; w; w = w->above)
            if (window_swap(w) != 0) return -1;
    }
    free_cells(window->saved_cells);
    if (window->shadow) {
        shadow_operations.destroy(window->shadow);
        delete window->shadow;
    }
    if (was_current) {
        current_window = window->below;
        if (current_window) current_window->above = nullptr;
    }
    delete window;
    release_screen();  // every open box holds one claim on the screen
    return 0;
}

// ---- Frames ------------------------------------------------------------------------

void draw_frame(int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t foreground,
                int16_t background, FrameKind kind) {
    struct Pieces {
        uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
    };
    Pieces pieces{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};
    if (kind.kind == FrameKind::kSingle) pieces = {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
    if (kind.kind == FrameKind::kCharacter) {
        uint8_t c = kind.character;
        pieces = {c, c, c, c, c, c};
    }
    int16_t row = 0, column = 0;
    get_cursor(row, column);
    auto piece = [&](int16_t r, int16_t c, int count, uint8_t character) {
        if (count <= 0) return;  // a frame one column wide has no horizontal pieces
        set_cursor(r, c);
        write_cells(static_cast<int16_t>(count), character, foreground, background);
    };
    int inner = right - left - 1;
    piece(top, left, 1, pieces.top_left);
    piece(top, static_cast<int16_t>(left + 1), inner, pieces.horizontal);
    piece(top, right, 1, pieces.top_right);
    for (int r = top + 1; r <= bottom - 1; ++r) {
        piece(static_cast<int16_t>(r), left, 1, pieces.vertical);
        piece(static_cast<int16_t>(r), right, 1, pieces.vertical);
    }
    piece(bottom, left, 1, pieces.bottom_left);
    piece(bottom, static_cast<int16_t>(left + 1), inner, pieces.horizontal);
    piece(bottom, right, 1, pieces.bottom_right);
    set_cursor(row, column);
}

// ---- Text cursor and scrolling --------------------------------------------------

void window_locate(int16_t row, int16_t column) {
    if (!current_window) return;
    current_window->cursor_row = row;
    current_window->cursor_col = column;
}

int16_t window_place_cursor(int16_t row, int16_t column) {
    Window* window = current_window;
    if (!window) return -1;
    if (row > interior_rows(*window) - 1 || column > interior_columns(*window) - 1) return -1;
    window->cursor_row = row;
    window->cursor_col = column;
    int16_t b = frame_width(*window);
    set_cursor(static_cast<int16_t>(window->top + b + row),
               static_cast<int16_t>(window->left + b + column));
    return 0;
}

int16_t window_sync_cursor(Window* window) {
    if (!window || window != current_window) return -1;
    int16_t row = 0, column = 0;
    get_cursor(row, column);
    int16_t b = frame_width(*window);
    window->cursor_row = static_cast<int16_t>(row - window->top - b);
    window->cursor_col = static_cast<int16_t>(column - window->left - b);
    return 0;
}

int16_t window_scroll_if_needed(Window* window) {
    if (!window) return 0;
    if (window->top + window->cursor_row < window->end_row) return 0;
    window_scroll(window, 1, 0);
    window_place_cursor(static_cast<int16_t>(interior_rows(*window) - 1), 0);
    return 1;
}

int16_t window_scroll(Window* window, int16_t lines, int16_t direction) {
    if (!window || window != current_window) return -1;
    int16_t b = frame_width(*window);
    scroll_area(lines, window->text_fg, window->text_bg, static_cast<int16_t>(window->top + b),
                static_cast<int16_t>(window->left + b),
                static_cast<int16_t>(window->top + window->height - b - 1),
                static_cast<int16_t>(window->left + window->width - b - 1), direction);
    return 0;
}

}  // namespace zobrik
