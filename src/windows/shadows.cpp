#include "windows/shadows.h"

#include "screen/video.h"
#include "windows/cell_buffers.h"
#include "windows/window_manager.h"

namespace zobrik {

int16_t shadow_type = 0;
int16_t shadow_char = 0;
int16_t shadow_fg = 0;
int16_t shadow_bg = 0;

namespace {

// Until shadows are first enabled: no shadow ever appears.
int16_t no_appear(Shadow*) {
    return 0;
}
void no_toggle(Shadow*) {}
void no_destroy(Shadow*) {}

bool has_horizontal(int type) {
    return type != 4 && type != 8;
}
bool has_vertical(int type) {
    return type != 2 && type != 6;
}

struct SmallestSize {
    int height, width;
};

SmallestSize smallest(int type) {
    if (type == 2 || type == 6) return {1, 5};
    if (type == 4 || type == 8) return {3, 1};
    return {2, 2};
}

int horizontal_cells(int type, int width) {
    if (!has_horizontal(type)) return 0;
    return type == 2 || type == 6 ? width - 4 : width;
}

int vertical_cells(int type, int height) {
    if (!has_vertical(type)) return 0;
    return type == 4 || type == 8 ? 2 * (height - 2) : 2 * (height - 1);
}

// The strips of the table of types, from the casting rectangle.
void place_strips(Shadow& s) {
    int t = s.top, l = s.left, h = s.height, w = s.width;
    bool below = s.type == 1 || s.type == 2 || s.type == 3;
    bool left_side = s.type == 3 || s.type == 4 || s.type == 5;
    if (has_horizontal(s.type)) {
        s.h_row = static_cast<int16_t>(below ? t + h : t - 1);
        switch (s.type) {
            case 1:
            case 7:
                s.h_first = static_cast<int16_t>(l + 2), s.h_last = static_cast<int16_t>(l + w + 1);
                break;
            case 2:
            case 6:
                s.h_first = static_cast<int16_t>(l + 2), s.h_last = static_cast<int16_t>(l + w - 3);
                break;
            default:
                s.h_first = static_cast<int16_t>(l - 2), s.h_last = static_cast<int16_t>(l + w - 3);
                break;
        }
    }
    if (has_vertical(s.type)) {
        s.v_left = static_cast<int16_t>(left_side ? l - 2 : l + w);
        s.v_right = static_cast<int16_t>(s.v_left + 1);
        switch (s.type) {
            case 1:
            case 3:
                s.v_top = static_cast<int16_t>(t + 1), s.v_bottom = static_cast<int16_t>(t + h - 1);
                break;
            case 5:
            case 7:
                s.v_top = static_cast<int16_t>(t), s.v_bottom = static_cast<int16_t>(t + h - 2);
                break;
            default:
                s.v_top = static_cast<int16_t>(t + 1), s.v_bottom = static_cast<int16_t>(t + h - 2);
                break;
        }
    }
}

bool row_on_screen(int row) {
    return row >= 0 && row <= screen_last_row;
}
bool column_on_screen(int column) {
    return column >= 0 && column <= 79;
}

// The shadow lies off the screen when a strip does.  The strips' outer row
// and column are the ones that can leave it for a box on the screen; the
// other ends are tested too, for a casting rectangle that is not on it.
bool off_screen(const Shadow& s) {
    if (has_horizontal(s.type) &&
        (!row_on_screen(s.h_row) || !column_on_screen(s.h_first) || !column_on_screen(s.h_last)))
        return true;
    if (has_vertical(s.type) && (!column_on_screen(s.v_left) || !column_on_screen(s.v_right) ||
                                 !row_on_screen(s.v_top) || !row_on_screen(s.v_bottom)))
        return true;
    return false;
}

void paint(int16_t top, int16_t left, int16_t bottom, int16_t right, const Shadow& s) {
    if (s.shadow_char == 0) {
        fill_attributes(top, left, bottom, right, s.shadow_fg, s.shadow_bg);
        return;
    }
    for (int16_t row = top; row <= bottom; ++row)
        for (int16_t column = left; column <= right; ++column) {
            set_cursor(row, column);
            write_cell(static_cast<uint8_t>(s.shadow_char), s.shadow_fg, s.shadow_bg);
        }
}

void show(Shadow& s) {
    if (s.type == 0 || s.state != 2) return;
    bool horizontal = has_horizontal(s.type) && s.h_last >= s.h_first;
    bool vertical = has_vertical(s.type) && s.v_bottom >= s.v_top;
    if (horizontal) save_screen_rect(s.h_row, s.h_first, s.h_row, s.h_last, s.h_cells);
    if (vertical) save_screen_rect(s.v_top, s.v_left, s.v_bottom, s.v_right, s.v_cells);
    int16_t row = 0, column = 0;
    get_cursor(row, column);
    if (horizontal) paint(s.h_row, s.h_first, s.h_row, s.h_last, s);
    if (vertical) paint(s.v_top, s.v_left, s.v_bottom, s.v_right, s);
    set_cursor(row, column);
    s.state = 1;
}

void hide(Shadow& s) {
    if (s.type == 0 || s.state != 1) return;
    if (has_horizontal(s.type) && s.h_last >= s.h_first)
        restore_screen_rect(s.h_row, s.h_first, s.h_row, s.h_last, s.h_cells);
    if (has_vertical(s.type) && s.v_bottom >= s.v_top)
        restore_screen_rect(s.v_top, s.v_left, s.v_bottom, s.v_right, s.v_cells);
    s.state = 2;
}

}  // namespace

ShadowOperations shadow_operations = {no_appear, no_toggle, no_destroy};

void enable_shadows(int16_t type, int16_t foreground, int16_t background, int16_t character) {
    shadow_operations = {shadow_appear, shadow_toggle, shadow_destroy};
    shadow_type = type;
    shadow_fg = foreground;
    shadow_bg = background;
    shadow_char = character;
}

void attach_shadow(int16_t top, int16_t left, int16_t height, int16_t width, Shadow* shadow) {
    if (!shadow) return;
    shadow->top = top;
    shadow->left = left;
    shadow->height = height;
    shadow->width = width;
    shadow_operations.appear(shadow);
}

int16_t shadow_appear(Shadow* shadow) {
    Shadow& s = *shadow;
    if (shadow_type < 1 || shadow_type > 8) {
        s.type = 0;
        return -3;
    }
    SmallestSize least = smallest(shadow_type);
    if (s.height < least.height || s.width < least.width) {
        s.state = 0;
        return -4;
    }
    int h_count = horizontal_cells(shadow_type, s.width);
    int v_count = vertical_cells(shadow_type, s.height);
    uint16_t* h_cells = h_count > 0 ? allocate_cells(static_cast<size_t>(h_count)) : nullptr;
    uint16_t* v_cells = v_count > 0 ? allocate_cells(static_cast<size_t>(v_count)) : nullptr;
    if ((h_count > 0 && !h_cells) || (v_count > 0 && !v_cells)) {
        free_cells(h_cells);
        free_cells(v_cells);
        s.state = 0;
        return -1;
    }
    s.h_cells = h_cells;
    s.v_cells = v_cells;
    s.type = shadow_type;
    s.shadow_char = shadow_char;
    s.shadow_fg = shadow_fg;
    s.shadow_bg = shadow_bg;
    s.state = 2;
    place_strips(s);
    if (off_screen(s)) {
        s.state = 3;
        return -2;
    }
    show(s);
    return 0;
}

void shadow_toggle(Shadow* shadow) {
    if (!shadow) return;
    switch (shadow->state) {
        case 1:
            hide(*shadow);
            break;
        case 2:
            show(*shadow);
            break;
        case 3:
            shadow->state = 4;
            break;
        case 4:
            shadow->state = 3;
            break;
        default:
            break;
    }
}

void shadow_destroy(Shadow* shadow) {
    if (!shadow) return;
    if (shadow->type != 0) {
        free_cells(shadow->h_cells);
        free_cells(shadow->v_cells);
        shadow->h_cells = nullptr;
        shadow->v_cells = nullptr;
    }
    shadow->type = 0;
    shadow->state = 0;
}

void shadow_delete(Shadow* shadow) {
    if (!shadow) return;
    shadow_toggle(shadow);
    shadow_destroy(shadow);
    delete shadow;
}

}  // namespace zobrik
