#include "windows/boxes.h"

#include <cstring>
#include <new>

#include "platform/machine.h"
#include "screen/video.h"
#include "windows/cell_buffers.h"
#include "windows/shadows.h"

namespace zobrik {

namespace {

// A title or footer on a frame row, centred; one longer than the box is cut
// to its width, so that it never writes beside the box.
void write_centred_on_frame(int16_t row, const Window& window, const char* text, int16_t fg,
                            int16_t bg) {
    int length = static_cast<int>(std::strlen(text));
    if (length == 0) return;
    int column = window.left + (window.width - length) / 2;
    int skip = column < window.left ? window.left - column : 0;
    int room = window.width - (column + skip - window.left);
    set_cursor(row, static_cast<int16_t>(column + skip));
    for (int i = skip; i < length && i - skip < room; ++i)
        put_cell(static_cast<uint8_t>(text[i]), fg, bg);
}

bool fits_on_screen(int top, int left, int height, int width) {
    return height >= 1 && width >= 1 && top >= 0 && left >= 0 &&
           top + height - 1 <= screen_last_row && left + width - 1 <= 79;
}

}  // namespace

Window* open_box(int16_t top, int16_t left, int16_t rows, int16_t columns, int16_t text_fg,
                 int16_t text_bg, int16_t frame_style, int16_t frame_fg, int16_t frame_bg,
                 const char* title, int16_t title_fg, int16_t title_bg, const char* footer,
                 int16_t footer_fg, int16_t footer_bg) {
    int16_t cursor_row = 0, cursor_column = 0;
    get_cursor(cursor_row, cursor_column);
    int16_t g = frame_style > 0 ? 2 : 0;
    if (rows < 0 || columns < 0 || !fits_on_screen(top, left, rows + g, columns + g))
        return nullptr;
    if (!claim_screen()) return nullptr;

    Window* window = allocation_fails() ? nullptr : new (std::nothrow) Window{};
    if (!window) {
        release_screen();
        return nullptr;
    }
    window->saved_cells = allocate_cells(static_cast<size_t>(rows + g) * (columns + g));
    if (!window->saved_cells) {
        delete window;
        release_screen();
        return nullptr;
    }
    window->top = top;
    window->left = left;
    window->height = static_cast<int16_t>(rows + g);
    window->width = static_cast<int16_t>(columns + g);
    window->end_row = static_cast<int16_t>(top + rows);
    window->end_col = static_cast<int16_t>(left + columns);
    window->text_fg = text_fg;
    window->text_bg = text_bg;
    window->frame_style = frame_style < 0 ? 0 : frame_style;
    if (frame_style != 0) {
        window->frame_fg = frame_fg;
        window->frame_bg = frame_bg;
        window->title_fg = title_fg;
        window->title_bg = title_bg;
        window->footer_fg = footer_fg;
        window->footer_bg = footer_bg;
        window->title = title;
        window->footer = footer;
    }

    window->below = current_window;
    if (current_window) current_window->above = window;
    current_window = window;

    int16_t bottom = static_cast<int16_t>(top + window->height - 1);
    int16_t right = static_cast<int16_t>(left + window->width - 1);
    save_screen_rect(top, left, bottom, right, window->saved_cells);
    scroll_area(0, text_fg, text_bg, top, left, bottom, right, 0);
    if (frame_style > 0) {
        FrameKind kind;
        kind.kind = frame_style == 1 ? FrameKind::kSingle : FrameKind::kDouble;
        draw_frame(top, left, bottom, right, frame_fg, frame_bg, kind);
        if (title) write_centred_on_frame(top, *window, title, title_fg, title_bg);
        if (footer) write_centred_on_frame(bottom, *window, footer, footer_fg, footer_bg);
    }

    if (shadow_type != 0) {
        Shadow* shadow = allocation_fails() ? nullptr : new (std::nothrow) Shadow{};
        if (shadow) {  // without memory the box simply has no shadow
            window->shadow = shadow;
            attach_shadow(top, left, window->height, window->width, shadow);
        }
    }
    set_cursor(cursor_row, cursor_column);
    return window;
}

}  // namespace zobrik
