/*
 * Opens a window on the screen and hands it to the desk. open_box checks the size, claims the
 * screen and gets its memory before it draws, so a refusal leaves the screen as it was. The window
 * record is then filled in and pushed on the desk, the cells beneath are saved, and the box is
 * cleared, framed, titled and shadowed in that order.
 */
#include "windows/boxes.h"

#include <cstring>
#include <memory>
#include <new>

#include "windows/shadows.h"

namespace zobrik {

namespace {

// A title or footer on a frame row, centred; one longer than the box is cut
// to its width, so that it never writes beside the box.
void write_centred_on_frame(Screen& screen, int16_t row, const Window& window, const char* text,
                            int16_t fg, int16_t bg) {
    // A text longer than the box starts left of it and loses both ends: with left 5, width 10 and
    // length 14, column is 3, skip 2 and room 10, so characters 2 to 11 are written in columns 5
    // to 14.
    int length = static_cast<int>(std::strlen(text));
    if (length == 0) return;
    int column = window.left + (window.width - length) / 2;
    int skip = column < window.left ? window.left - column : 0;
    int room = window.width - (column + skip - window.left);
    screen.set_cursor(row, static_cast<int16_t>(column + skip));
    for (int i = skip; i < length && i - skip < room; ++i)
        screen.put_cell(static_cast<uint8_t>(text[i]), fg, bg);
}

bool fits_on_screen(const Screen& screen, int top, int left, int height, int width) {
    return height >= 1 && width >= 1 && top >= 0 && left >= 0 &&
           top + height - 1 <= screen.last_row && left + width - 1 <= 79;
}

}  // namespace

Window* open_box(Desk& desk, int16_t top, int16_t left, int16_t rows, int16_t columns,
                 int16_t text_fg, int16_t text_bg, int16_t frame_style, int16_t frame_fg,
                 int16_t frame_bg, const char* title, int16_t title_fg, int16_t title_bg,
                 const char* footer, int16_t footer_fg, int16_t footer_bg) {
    Screen& screen = desk.screen();
    int16_t cursor_row = 0, cursor_column = 0;
    screen.get_cursor(cursor_row, cursor_column);
    // A frame adds one row or column on each side; a negative style adds none but still has its
    // colours and texts recorded below.
    const int16_t g = frame_style > 0 ? 2 : 0;
    if (rows < 0 || columns < 0 || !fits_on_screen(screen, top, left, rows + g, columns + g))
        return nullptr;
    // From here a failure must release the claim; a box that opens keeps it.
    if (!desk.machine().claim_screen()) return nullptr;

    std::unique_ptr<Window> made;
    if (!desk.allocation_fails()) made.reset(new (std::nothrow) Window{});
    if (!made || !desk.allocate_cells(made->saved_cells,
                                      static_cast<std::size_t>(rows + g) * (columns + g))) {
        desk.machine().release_screen();
        return nullptr;
    }
    made->top = top;
    made->left = left;
    made->height = static_cast<int16_t>(rows + g);
    made->width = static_cast<int16_t>(columns + g);
    made->end_row = static_cast<int16_t>(top + rows);
    made->end_col = static_cast<int16_t>(left + columns);
    made->text_fg = text_fg;
    made->text_bg = text_bg;
    made->frame_style = frame_style < 0 ? 0 : frame_style;
    if (frame_style != 0) {
        made->frame_fg = frame_fg;
        made->frame_bg = frame_bg;
        made->title_fg = title_fg;
        made->title_bg = title_bg;
        made->footer_fg = footer_fg;
        made->footer_bg = footer_bg;
        made->title = title;
        made->footer = footer;
    }
    Window* window = desk.push(std::move(made));

    const auto bottom = static_cast<int16_t>(top + window->height - 1);
    const auto right = static_cast<int16_t>(left + window->width - 1);
    // The cells must be saved before the clearing, or the buffer would hold the blank box and not
    // what lay beneath.
    save_screen_rect(screen, top, left, bottom, right, window->saved_cells.data());
    screen.scroll_area(0, text_fg, text_bg, top, left, bottom, right, 0);
    if (frame_style > 0) {
        FrameKind kind;
        kind.kind = frame_style == 1 ? FrameKind::kSingle : FrameKind::kDouble;
        draw_frame(screen, top, left, bottom, right, frame_fg, frame_bg, kind);
        if (title) write_centred_on_frame(screen, top, *window, title, title_fg, title_bg);
        if (footer) write_centred_on_frame(screen, bottom, *window, footer, footer_fg, footer_bg);
    }

    if (desk.shadows.type != 0 && !desk.allocation_fails()) {
        // Without memory the box simply has no shadow.
        window->shadow.reset(new (std::nothrow) Shadow{});
        attach_shadow(desk, top, left, window->height, window->width, window->shadow.get());
    }
    // Writing the title and footer moves the screen cursor, so it goes back where it was on entry.
    screen.set_cursor(cursor_row, cursor_column);
    return window;
}

}  // namespace zobrik
