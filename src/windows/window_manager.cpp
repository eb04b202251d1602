/*
 * Keeps the open boxes as a stack and moves their cells between the screen and their buffers. The
 * desk owns the windows in a vector, while the below and above links give the stacking order from
 * the current window down. window_swap exchanges a box with what it covers, so the same call takes
 * it off and puts it back; close_window builds on this, and needs boxes swapped off from the top
 * down and back from the bottom up. The frame, cursor and scrolling functions turn window
 * positions into screen positions.
 */
#include "windows/window_manager.h"

#include <algorithm>
#include <new>

namespace zobrik {

// ---- The desk ------------------------------------------------------------------

Desk::~Desk() {
    for (std::size_t i = 0; i < windows_.size(); ++i)
        machine().release_screen();  // every open box holds one claim on the screen
}

// Compares addresses only and does not read through the pointer, so it can be asked about a window
// that is already destroyed.
bool Desk::is_open(const Window* window) const {
    for (const Window* w = current_; w; w = w->below)
        if (w == window) return true;
    return false;
}

// The vector takes ownership, and the raw links set here carry the order. The former top window
// must learn its new neighbour, because close_window walks upward through above.
Window* Desk::push(std::unique_ptr<Window> window) {
    Window* pushed = window.get();
    windows_.push_back(std::move(window));
    pushed->below = current_;
    if (current_) current_->above = pushed;
    current_ = pushed;
    return pushed;
}

// Frees the record but leaves the links alone; the caller must have unlinked the window first.
void Desk::destroy(Window* window) {
    std::erase_if(windows_,
                  [window](const std::unique_ptr<Window>& w) { return w.get() == window; });
}

// A countdown to one forced failure: with 2 left, two allocations go through, the third fails, and
// the counter then returns to -1, which means no forced failures.
bool Desk::allocation_fails() {
    if (allocations_left_ < 0) return false;
    if (allocations_left_ == 0) {
        allocations_left_ = -1;
        return true;
    }
    --allocations_left_;
    return false;
}

bool Desk::allocate_cells(std::vector<uint16_t>& cells, std::size_t count) {
    if (allocation_fails()) return false;
    try {
        // At least one cell, so that data() points to real storage even for an empty rectangle.
        cells.assign(count == 0 ? 1 : count, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

int16_t frame_width(const Window& window) {
    return window.frame_style != 0 ? 1 : 0;
}

int16_t interior_rows(const Window& window) {
    // A frame takes one row at the top and one at the bottom: a framed height of 10 leaves 8 rows,
    // an unframed one all 10.
    return static_cast<int16_t>(window.height - 2 * frame_width(window));
}

int16_t interior_columns(const Window& window) {
    return static_cast<int16_t>(window.width - 2 * frame_width(window));
}

// ---- Rectangle copies --------------------------------------------------------

namespace {

enum class Direction { kToBuffer, kToScreen };

// Copies the rectangle's cells that lie on the screen.  A rectangle that
// spans whole rows goes in one block.
int16_t copy_rect(Screen& screen, int16_t top, int16_t left, int16_t bottom, int16_t right,
                  uint16_t* buffer, Direction direction) {
    const int columns = kScreenColumns;
    const int width = right - left + 1;
    if (width <= 0 || bottom < top) return 0;
    auto copy = [&](int count, int row, int column, uint16_t* cells) {
        const int index = row * columns + column;
        if (direction == Direction::kToBuffer)
            screen.read_screen_cells(static_cast<int16_t>(count), index, cells);
        else
            screen.write_screen_cells(static_cast<int16_t>(count), index, cells);
    };
    // The buffer is laid out for the whole rectangle, not just its visible part, so clipping must
    // skip cells in the buffer too. With left -2 and right 5 a row has 8 cells in the buffer; 6
    // are copied, starting at buffer cell 2. Cells outside the screen are left as they are.
    const int first_column = left < 0 ? 0 : left;
    const int last_column = right >= columns ? columns - 1 : right;
    const int first_row = top < 0 ? 0 : top;
    const int last_row = bottom > kScreenRows - 1 ? kScreenRows - 1 : bottom;
    if (first_column > last_column || first_row > last_row) return 0;
    if (width == columns && first_column == left) {
        const int rows = last_row - first_row + 1;
        copy(width * rows, first_row, left, buffer + (first_row - top) * width);
        return 0;
    }
    for (int row = first_row; row <= last_row; ++row)
        copy(last_column - first_column + 1, row, first_column,
             buffer + (row - top) * width + (first_column - left));
    return 0;
}

}  // namespace

int16_t save_screen_rect(Screen& screen, int16_t top, int16_t left, int16_t bottom, int16_t right,
                         uint16_t* buffer) {
    return copy_rect(screen, top, left, bottom, right, buffer, Direction::kToBuffer);
}

int16_t restore_screen_rect(Screen& screen, int16_t top, int16_t left, int16_t bottom,
                            int16_t right, const uint16_t* buffer) {
    // The copy to the screen only reads the buffer.
    return copy_rect(screen, top, left, bottom, right, const_cast<uint16_t*>(buffer),
                     Direction::kToScreen);
}

int16_t swap_screen_rect(Desk& desk, int16_t top, int16_t left, int16_t bottom, int16_t right,
                         uint16_t* buffer) {
    const int rows = bottom - top + 1, columns = right - left + 1;
    const std::size_t count =
        rows > 0 && columns > 0 ? static_cast<std::size_t>(rows) * columns : 0;
    std::vector<uint16_t> temporary;
    // The only step that can fail comes before anything is changed, so on -1 both the screen and
    // the buffer are as they were.
    if (!desk.allocate_cells(temporary, count)) return -1;
    save_screen_rect(desk.screen(), top, left, bottom, right, temporary.data());
    restore_screen_rect(desk.screen(), top, left, bottom, right, buffer);
    std::copy_n(temporary.begin(), count, buffer);
    return 0;
}

// ---- The stack -----------------------------------------------------------------

int16_t window_swap(Desk& desk, Window* window) {
    // While the box is up, saved_cells holds what it covers; while it is off, the box's own
    // picture. The box must therefore have nothing above it on the screen when it is swapped. The
    // shadow is toggled only after a successful swap, so the two stay in step.
    const int16_t result = swap_screen_rect(
        desk, window->top, window->left, static_cast<int16_t>(window->top + window->height - 1),
        static_cast<int16_t>(window->left + window->width - 1), window->saved_cells.data());
    if (result == 0 && window->shadow && desk.shadows_plugged_in)
        shadow_toggle(desk, window->shadow.get());
    return result;
}

int16_t close_window(Desk& desk, Window* window) {
    // A record that is not on the stack (closed already) is never touched.
    if (!window || !desk.is_open(window)) return -1;
    const bool was_current = window == desk.current_window();
    if (was_current) {
        if (window_swap(desk, window) != 0) return -1;
    } else {
        if (!window->above) return -1;
        // Take the windows above off the screen from the top down, then this one.
        Window* walked = desk.current_window();
        // With A, B and C open from the bottom up, closing B swaps C off here and B just after the
        // loop. The links then join A and C, and C is swapped back, saving A's cells instead of
        // B's.
        while (walked->below && walked != window) {
            if (window_swap(desk, walked) != 0) return -1;
            walked = walked->below;
        }
        if (window_swap(desk, walked) != 0) return -1;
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
            if (window_swap(desk, w) != 0) return -1;
    }
    // Only now, since the toggle inside window_swap needed the strip buffers to take the shadow
    // off.
    if (window->shadow && desk.shadows_plugged_in) shadow_destroy(desk, window->shadow.get());
    if (was_current) {
        // The links are read from the window, so this must be done before destroy frees it. When a
        // lower window is closed, the current one stays current.
        desk.set_current(window->below);
        if (window->below) window->below->above = nullptr;
    }
    desk.destroy(window);
    desk.machine().release_screen();  // every open box holds one claim on the screen
    return 0;
}

// ---- Frames ------------------------------------------------------------------------

void draw_frame(Screen& screen, int16_t top, int16_t left, int16_t bottom, int16_t right,
                int16_t foreground, int16_t background, FrameKind kind) {
    struct Pieces {
        uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
    };
    // These pieces serve every kind except the single line and the chosen character, which replace
    // them below.
    Pieces pieces{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};
    if (kind.kind == FrameKind::kSingle) pieces = {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
    if (kind.kind == FrameKind::kCharacter) {
        const uint8_t c = kind.character;
        pieces = {c, c, c, c, c, c};
    }
    int16_t row = 0, column = 0;
    screen.get_cursor(row, column);
    auto piece = [&](int16_t r, int16_t c, int count, uint8_t character) {
        if (count <= 0) return;  // a frame one column wide has no horizontal pieces
        screen.set_cursor(r, c);
        screen.write_cells(static_cast<int16_t>(count), character, foreground, background);
    };
    // The cells between the corners: left 10 and right 19 give 8, written from column 11. When
    // left equals right this is -1, and piece skips it.
    const int inner = right - left - 1;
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
    screen.set_cursor(row, column);
}

// ---- Text cursor and scrolling --------------------------------------------------

void window_locate(Desk& desk, int16_t row, int16_t column) {
    Window* window = desk.current_window();
    if (!window) return;
    window->cursor_row = row;
    window->cursor_col = column;
}

int16_t window_place_cursor(Desk& desk, int16_t row, int16_t column) {
    Window* window = desk.current_window();
    if (!window) return -1;
    if (row > interior_rows(*window) - 1 || column > interior_columns(*window) - 1) return -1;
    window->cursor_row = row;
    window->cursor_col = column;
    // Positions count from 0 inside the frame: row 0, column 0 of a framed box at top 5, left 10
    // is screen row 6, column 11.
    const int16_t b = frame_width(*window);
    desk.screen().set_cursor(static_cast<int16_t>(window->top + b + row),
                             static_cast<int16_t>(window->left + b + column));
    return 0;
}

// The reverse of window_place_cursor: takes the screen cursor's position back into the window, for
// use after text was written directly to the screen.
int16_t window_sync_cursor(Desk& desk, Window* window) {
    if (!window || window != desk.current_window()) return -1;
    int16_t row = 0, column = 0;
    desk.screen().get_cursor(row, column);
    const int16_t b = frame_width(*window);
    window->cursor_row = static_cast<int16_t>(row - window->top - b);
    window->cursor_col = static_cast<int16_t>(column - window->left - b);
    return 0;
}

// Meant for the current window: window_scroll refuses any other, and window_place_cursor works on
// the current one whatever is passed here. After the scroll the cursor stands at the start of the
// last interior row.
int16_t window_scroll_if_needed(Desk& desk, Window* window) {
    if (!window) return 0;
    if (window->top + window->cursor_row < window->end_row) return 0;
    window_scroll(desk, window, 1, 0);
    window_place_cursor(desk, static_cast<int16_t>(interior_rows(*window) - 1), 0);
    return 1;
}

int16_t window_scroll(Desk& desk, Window* window, int16_t lines, int16_t direction) {
    if (!window || window != desk.current_window()) return -1;
    const int16_t b = frame_width(*window);
    // The rectangle leaves out the frame, so the border stays in place: a framed box at top 5 with
    // height 10 scrolls rows 6 to 13.
    desk.screen().scroll_area(
        lines, window->text_fg, window->text_bg, static_cast<int16_t>(window->top + b),
        static_cast<int16_t>(window->left + b),
        static_cast<int16_t>(window->top + window->height - b - 1),
        static_cast<int16_t>(window->left + window->width - b - 1), direction);
    return 0;
}

}  // namespace zobrik
