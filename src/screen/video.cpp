/*
 * Draws text and changes the cursor, colours and cells of an 80-column text screen by turning each
 * request into calls on the machine. Printed text goes from screen_printf, directly or through
 * put_string, to put_cell, which writes at the cursor and then moves it on. The cursor is thus
 * shared state that a caller sets before printing. The area, cursor step and cursor shape calls
 * return -1 without acting when they refuse a request.
 */
#include "screen/video.h"

#include <cstdarg>
#include <cstdio>

namespace zobrik {

// Packs the colours into one byte: foreground in bits 0 to 3, background in bits 4 to 6, blinking
// in bit 7. A foreground of 16 or more asks for blinking, so foreground 20 on background 1 gives
// 0x10 + 0x84 = 0x94.
uint8_t make_attribute(int16_t foreground, int16_t background) {
    int attribute = (background * 16) & 0x70;
    if (foreground >= 16)
        attribute += ((foreground - 16) & 0x0F) | 0x80;
    else
        attribute += foreground & 0x0F;
    return static_cast<uint8_t>(attribute);
}

void Screen::write_cells(int16_t count, uint8_t character, int16_t foreground, int16_t background) {
    // The count is the BIOS's 16-bit one: -1 is 65535 cells, to the end.
    machine_.write_at_cursor(character, make_attribute(foreground, background),
                             static_cast<uint16_t>(count));
}

// Passes -1 where write_cells passes an attribute, so no colour is chosen here.
void Screen::write_chars(int16_t count, uint8_t character) {
    machine_.write_at_cursor(character, -1, static_cast<uint16_t>(count));
}

void Screen::write_cell(uint8_t character, int16_t foreground, int16_t background) {
    write_cells(1, character, foreground, background);
}

void Screen::put_cell(uint8_t character, int16_t foreground, int16_t background) {
    write_cell(character, foreground, background);
    // The write leaves the cursor to be moved by hand. There is no wrap to the next row, so long
    // text must be broken before the row ends, as print_text does.
    int16_t row = 0, column = 0;
    get_cursor(row, column);
    set_cursor(row, static_cast<int16_t>(column + 1));
}

void Screen::put_string(const char* text, int16_t foreground, int16_t background) {
    for (; *text; ++text)
        put_cell(static_cast<uint8_t>(*text), foreground, background);
}

// The second parameter, a colour in the callers' hands, is ignored.
void Screen::teletype(uint8_t character, int16_t) {
    machine_.teletype(character);
}

void Screen::set_cursor(int16_t row, int16_t column) {
    // Only the low byte of each value is passed on, so -1 becomes 255.
    machine_.set_cursor(row & 0xFF, column & 0xFF);
}

void Screen::get_cursor(int16_t& row, int16_t& column) const {
    row = static_cast<int16_t>(machine_.cursor_row());
    column = static_cast<int16_t>(machine_.cursor_column());
}

void Screen::get_video_mode(int16_t& mode, int16_t& columns, int16_t& page) const {
    // 7 and 3 are the BIOS numbers of the monochrome and the colour 80 x 25 text modes.
    mode = machine_.monochrome() ? 7 : 3;
    columns = kScreenColumns;
    page = 0;
}

int16_t Screen::scroll_area(int16_t lines, int16_t foreground, int16_t background, int16_t top,
                            int16_t left, int16_t bottom, int16_t right, int16_t direction) {
    if (left > kScreenColumns || right > kScreenColumns) return -1;
    // An area of rows 5 to 9 takes 0 to 5 lines.
    if (lines < 0 || lines > bottom - top + 1) return -1;
    if (top < 0 || left < 0 || bottom > last_row) return -1;
    if (bottom < top || right < left || right < 0) return -1;
    if (top == bottom && lines > 1) return -1;
    machine_.scroll(lines, make_attribute(foreground, background), top, left, bottom, right,
                    direction == 0);
    return 0;
}

int16_t Screen::fill_attributes(int16_t top, int16_t left, int16_t bottom, int16_t right,
                                int16_t foreground, int16_t background) {
    if (left < 0 || left > 79 || top < 0 || top > last_row) return -1;
    const int rows = bottom - top + 1, columns = right - left + 1;
    if (rows < 1 || rows > last_row + 1 || columns < 1 || columns > 80) return -1;
    // The last cell must lie on the screen as well: the two tests above
    // alone would let a rectangle run on past the last row or column.
    if (right > 79 || bottom > last_row) return -1;
    const uint8_t attribute = make_attribute(foreground, background);
    for (int row = top; row <= bottom; ++row)
        for (int column = left; column <= right; ++column)
            machine_.set_attribute_at(row * kScreenColumns + column, attribute);
    return 0;
}

void Screen::read_screen_cells(int16_t count, int index, uint16_t* buffer) const {
    // Cells off the screen are skipped and their buffer entries left as they were, so buffer[i]
    // still belongs to cell index + i. With index -1, buffer[0] is not written.
    for (int i = 0; i < count && index + i < kScreenCells; ++i)
        if (index + i >= 0) buffer[i] = machine_.cell_at(index + i);
}

void Screen::write_screen_cells(int16_t count, int index, const uint16_t* buffer) {
    for (int i = 0; i < count && index + i < kScreenCells; ++i)
        machine_.set_cell_at(index + i, buffer[i]);
}

void Screen::tone(int16_t frequency, int16_t ticks) {
    machine_.refresh();  // what the sound is about is on the screen first
    // The PC's timer channel could not sound below 19 Hz; the terminal's bell
    // has no pitch, so any audible frequency rings it once.
    // The bell sounds on its own: nothing waits for it to end, so a refused
    // key does not hold the keyboard up.  A silence is a pause.
    if (frequency != 0) {
        machine_.bell();
        return;
    }
    if (ticks <= 0) return;
    // A timer tick is 65536 / 1193180 seconds, about 55 ms.
    const int64_t wait_ms = ticks * 65536LL * 1000 / 1193180;
    // The end is fixed once, so pauses that run long do not add up.
    const int64_t until = clock_.milliseconds() + wait_ms;
    while (clock_.milliseconds() < until)
        clock_.pause(1);
}

// ---- The cursor ----------------------------------------------------------------

int16_t Screen::cursor_left() {
    int16_t row = 0, column = 0;
    get_cursor(row, column);
    // Unlike cursor_right, this does not cross to another row.
    if (column == 0) return -1;
    set_cursor(row, static_cast<int16_t>(column - 1));
    return 0;
}

int16_t Screen::cursor_right() {
    int16_t row = 0, column = 0;
    get_cursor(row, column);
    // From column 79 the cursor goes to column 0 of the next row; at row 24 it stays and the call
    // fails.
    if (column < kScreenColumns - 1) {
        set_cursor(row, static_cast<int16_t>(column + 1));
    } else if (row < 24) {
        set_cursor(static_cast<int16_t>(row + 1), 0);
    } else {
        return -1;
    }
    return 0;
}

int16_t Screen::set_cursor_shape(int16_t hide, int16_t first, int16_t last) {
    if (first < 0 || first > 13 || last < 0 || last > 13) return -1;
    const uint16_t high = hide != 0 ? 0x20 : static_cast<uint16_t>(first);
    machine_.set_cursor_shape(static_cast<uint16_t>(high << 8 | last));
    return 0;
}

void Screen::hide_cursor() {
    set_cursor_shape(1, 0, 0);
}

void Screen::normal_cursor() {
    if (is_monochrome())
        set_cursor_shape(0, 11, 12);
    else
        set_cursor_shape(0, 6, 7);
}

int16_t Screen::is_monochrome() const {
    return machine_.monochrome() ? 1 : 0;
}

int16_t Screen::screen_printf(int16_t interpret, int16_t foreground, int16_t background,
                              const char* format, ...) {
    char buffer[150];
    va_list arguments;
    va_start(arguments, format);
    // Longer text is cut to 149 characters and the terminator.
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    // Without interpretation, control characters are drawn as cells like the rest.
    if (interpret == 0) {
        put_string(buffer, foreground, background);
        return 0;
    }
    for (const char* c = buffer; *c; ++c) {
        // Unsigned, so that characters from 128 up are drawn; as negative values they would fall
        // into the control branch.
        const auto character = static_cast<uint8_t>(*c);
        if (character >= 32) {
            put_cell(character, foreground, background);
        } else if (character == '\t') {
            int16_t row = 0, column = 0;
            get_cursor(row, column);
            // The column is the one read before the loop, so the count holds while put_cell moves
            // the cursor: from column 10, 6 blanks lead to column 16.
            for (int i = 0; i < 8 - column % 8; ++i)
                put_cell(' ', foreground, background);
        } else {
            teletype(character, foreground);
            // The line feed is followed by a carriage return, so that the next text starts at the
            // left edge.
            if (character == '\n') teletype('\r', foreground);
        }
    }
    return 0;
}

}  // namespace zobrik
