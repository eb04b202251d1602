/*
 * Paints strips beside a box and keeps the cells under them so that they can be put back.
 * attach_shadow stores the casting rectangle and calls shadow_appear, which checks the size,
 * allocates the buffers, places the strips and shows them. From then on the state field decides
 * what happens: shadow_toggle moves between 1 and 2 by hiding and showing, and between 3 and 4
 * without drawing. A shown shadow must be toggled off before shadow_destroy, which drops the saved
 * cells.
 */
#include "windows/shadows.h"

#include <utility>

#include "screen/video.h"
#include "windows/window_manager.h"

namespace zobrik {

namespace {

bool has_horizontal(int type) {
    return type != 4 && type != 8;
}
bool has_vertical(int type) {
    return type != 2 && type != 6;
}

struct SmallestSize {
    int height, width;
};

// The least rectangle that leaves each strip at least one cell long: width 5 gives types 2 and 6 a
// strip of 5 - 4 = 1 column, and height 3 gives types 4 and 8 one row.
SmallestSize smallest(int type) {
    if (type == 2 || type == 6) return {1, 5};
    if (type == 4 || type == 8) return {3, 1};
    return {2, 2};
}

// Must agree with the columns set in place_strips, since the save buffer gets exactly this size.
// Types 2 and 6 stop two columns short of the box at each end.
int horizontal_cells(int type, int width) {
    if (!has_horizontal(type)) return 0;
    return type == 2 || type == 6 ? width - 4 : width;
}

// Two cells a row. The corner types cover height - 1 rows, because the corner itself belongs to
// the horizontal strip; a height of 6 gives them 10 cells, and types 4 and 8 get 8.
int vertical_cells(int type, int height) {
    if (!has_vertical(type)) return 0;
    return type == 4 || type == 8 ? 2 * (height - 2) : 2 * (height - 1);
}

// The strips of the table of types, from the casting rectangle.
void place_strips(Shadow& s) {
    int t = s.top, l = s.left, h = s.height, w = s.width;
    bool below = s.type == 1 || s.type == 2 || s.type == 3;
    bool left_side = s.type == 3 || s.type == 4 || s.type == 5;
    // A type 1 box at top 5, left 10, height 4, width 20 gets row 9, columns 12 to 31, and columns
    // 30 and 31 on rows 6 to 8. The strips meet but share no cell, so their save and restore order
    // does not matter.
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

bool row_on_screen(const Screen& screen, int row) {
    return row >= 0 && row <= screen.last_row;
}
bool column_on_screen(int column) {
    return column >= 0 && column <= 79;
}

// The shadow lies off the screen when a strip does.  The strips' outer row
// and column are the ones that can leave it for a box on the screen; the
// other ends are tested too, for a casting rectangle that is not on it.
bool off_screen(const Screen& screen, const Shadow& s) {
    if (has_horizontal(s.type) && (!row_on_screen(screen, s.h_row) ||
                                   !column_on_screen(s.h_first) || !column_on_screen(s.h_last)))
        return true;
    if (has_vertical(s.type) &&
        (!column_on_screen(s.v_left) || !column_on_screen(s.v_right) ||
         !row_on_screen(screen, s.v_top) || !row_on_screen(screen, s.v_bottom)))
        return true;
    return false;
}

void paint(Screen& screen, int16_t top, int16_t left, int16_t bottom, int16_t right,
           const Shadow& s) {
    if (s.shadow_char == 0) {
        screen.fill_attributes(top, left, bottom, right, s.shadow_fg, s.shadow_bg);
        return;
    }
    // Writing a character needs the text cursor moved to each cell; show puts the cursor back
    // afterwards.
    for (int16_t row = top; row <= bottom; ++row)
        for (int16_t column = left; column <= right; ++column) {
            screen.set_cursor(row, column);
            screen.write_cell(static_cast<uint8_t>(s.shadow_char), s.shadow_fg, s.shadow_bg);
        }
}

void show(Screen& screen, Shadow& s) {
    // Showing a shadow twice would save its own painted cells as the background, and hide could
    // then not bring the real one back.
    if (s.type == 0 || s.state != 2) return;
    const bool horizontal = has_horizontal(s.type) && s.h_last >= s.h_first;
    const bool vertical = has_vertical(s.type) && s.v_bottom >= s.v_top;
    if (horizontal)
        save_screen_rect(screen, s.h_row, s.h_first, s.h_row, s.h_last, s.h_cells.data());
    if (vertical)
        save_screen_rect(screen, s.v_top, s.v_left, s.v_bottom, s.v_right, s.v_cells.data());
    int16_t row = 0, column = 0;
    screen.get_cursor(row, column);
    if (horizontal) paint(screen, s.h_row, s.h_first, s.h_row, s.h_last, s);
    if (vertical) paint(screen, s.v_top, s.v_left, s.v_bottom, s.v_right, s);
    screen.set_cursor(row, column);
    s.state = 1;
}

void hide(Screen& screen, Shadow& s) {
    // The buffers belong on the screen only in state 1. Anything drawn over the strips since then
    // must come off first, or older cells overwrite it.
    if (s.type == 0 || s.state != 1) return;
    if (has_horizontal(s.type) && s.h_last >= s.h_first)
        restore_screen_rect(screen, s.h_row, s.h_first, s.h_row, s.h_last, s.h_cells.data());
    if (has_vertical(s.type) && s.v_bottom >= s.v_top)
        restore_screen_rect(screen, s.v_top, s.v_left, s.v_bottom, s.v_right, s.v_cells.data());
    s.state = 2;
}

}  // namespace

void enable_shadows(Desk& desk, int16_t type, int16_t foreground, int16_t background,
                    int16_t character) {
    // The flag stays set when type 0 turns shadows off, so shadows already shown still go with
    // their windows. Those keep their own copies of the settings; a new call affects only shadows
    // that appear later.
    desk.shadows_plugged_in = true;
    desk.shadows = ShadowSettings{type, foreground, background, character};
}

void attach_shadow(Desk& desk, int16_t top, int16_t left, int16_t height, int16_t width,
                   Shadow* shadow) {
    if (!shadow) return;
    shadow->top = top;
    shadow->left = left;
    shadow->height = height;
    shadow->width = width;
    // Until shadows are first enabled no shadow ever appears.
    if (desk.shadows_plugged_in) shadow_appear(desk, shadow);
}

int16_t shadow_appear(Desk& desk, Shadow* shadow) {
    Shadow& s = *shadow;
    const ShadowSettings settings = desk.shadows;
    if (settings.type < 1 || settings.type > 8) {
        s.type = 0;
        return -3;
    }
    const SmallestSize least = smallest(settings.type);
    if (s.height < least.height || s.width < least.width) {
        s.state = 0;
        return -4;
    }
    const int h_count = horizontal_cells(settings.type, s.width);
    const int v_count = vertical_cells(settings.type, s.height);
    // Local buffers, moved into the record only when both allocations succeed, so a failure never
    // leaves one new strip buffer without the other.
    std::vector<uint16_t> h_cells, v_cells;
    const bool h_ok =
        h_count <= 0 || desk.allocate_cells(h_cells, static_cast<std::size_t>(h_count));
    const bool v_ok =
        v_count <= 0 || desk.allocate_cells(v_cells, static_cast<std::size_t>(v_count));
    if (!h_ok || !v_ok) {
        s.state = 0;
        return -1;
    }
    s.h_cells = std::move(h_cells);
    s.v_cells = std::move(v_cells);
    s.type = settings.type;
    s.shadow_char = settings.character;
    s.shadow_fg = settings.fg;
    s.shadow_bg = settings.bg;
    // show draws only from state 2, so this comes before the call.
    s.state = 2;
    place_strips(s);
    if (off_screen(desk.screen(), s)) {
        // No strip is clipped: one end off the screen drops the whole shadow, and in this state
        // show and hide both do nothing.
        s.state = 3;
        return -2;
    }
    show(desk.screen(), s);
    return 0;
}

void shadow_toggle(Desk& desk, Shadow* shadow) {
    if (!shadow) return;
    switch (shadow->state) {
        case 1:
            hide(desk.screen(), *shadow);
            break;
        case 2:
            show(desk.screen(), *shadow);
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

void shadow_destroy(Desk&, Shadow* shadow) {
    if (!shadow) return;
    shadow->h_cells = {};
    shadow->v_cells = {};
    shadow->type = 0;
    shadow->state = 0;
}

void shadow_delete(Desk& desk, Shadow* shadow) {
    if (!shadow) return;
    // Must come first: it puts back the saved cells that shadow_destroy frees.
    shadow_toggle(desk, shadow);
    shadow_destroy(desk, shadow);
}

}  // namespace zobrik
