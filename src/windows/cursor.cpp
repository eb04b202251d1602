/*
 * Moves and shapes the cursor through the video calls and the machine's software interrupts; a
 * refused move or shape returns -1 before anything is set.
 */
#include "windows/cursor.h"

#include "platform/machine.h"
#include "screen/video.h"

namespace zobrik {

int16_t cursor_left() {
    int16_t row = 0, column = 0;
    get_cursor(row, column);
    if (column == 0) return -1;
    set_cursor(row, static_cast<int16_t>(column - 1));
    return 0;
}

int16_t cursor_right() {
    int16_t mode = 0, columns = 0, page = 0;
    get_video_mode(mode, columns, page);
    int16_t row = 0, column = 0;
    get_cursor(row, column);
    if (column < columns - 1) {
        set_cursor(row, static_cast<int16_t>(column + 1));
    } else if (row < 24) {
        // Wraps from the last column, so with 80 columns (3, 79) becomes (4, 0).
        set_cursor(static_cast<int16_t>(row + 1), 0);
    } else {
        return -1;
    }
    return 0;
}

int16_t set_cursor_shape(int16_t hide, int16_t first, int16_t last) {
    if (first < 0 || first > 13 || last < 0 || last > 13) return -1;
    RegBlock in, out;
    in.ah = 0x01;
    // Bit 5 of the start line switches the cursor off, so first is ignored when hiding.
    in.ch = hide != 0 ? 0x20 : static_cast<uint16_t>(first);
    in.cl = static_cast<uint16_t>(last);
    soft_interrupt(0x10, in, out);
    return 0;
}

void hide_cursor() {
    set_cursor_shape(1, 0, 0);
}

void normal_cursor() {
    if (is_monochrome())
        set_cursor_shape(0, 11, 12);
    else
        set_cursor_shape(0, 6, 7);
}

int16_t is_monochrome() {
    RegBlock in, out;
    soft_interrupt(0x11, in, out);
    // Both bits are needed; 0x20 alone gives 0.
    return (out.ax() & 0x30) == 0x30 ? 1 : 0;
}

}  // namespace zobrik
