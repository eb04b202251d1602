// Video primitives: the lowest layer of the text screen.
//
// Everything that draws (windows, boxes, lists, editors, prompts) draws
// through a Screen, which writes the cells of its Machine.  The screen has
// 25 rows (0 to 24) and 80 columns (0 to 79); a cell is a 16-bit word,
// character in the low byte, attribute in the high byte.
#pragma once

#include <cstdint>

#include "platform/clock.h"
#include "platform/machine.h"

namespace zobrik {

// The colour rule.  Background 0-15 shows as 0-7 (only bits 4-6 kept);
// foreground 0-15 is taken as it is; 16-31 is 0-15 blinking (bit 7).
uint8_t make_attribute(int16_t foreground, int16_t background);

class Screen {
  public:
    // Draws on the machine and waits by the clock (neither owned; both
    // must outlive the screen).
    Screen(Machine& machine, Clock& clock) : machine_(machine), clock_(clock) {}
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    Machine& machine() { return machine_; }
    Clock& clock() { return clock_; }

    // The last screen row, a setting of the window layer that the checks
    // here read.
    int16_t last_row = 24;

    // `count` times the character in the colour from the cursor on (running
    // on into the following rows); the cursor stays.
    void write_cells(int16_t count, uint8_t character, int16_t foreground, int16_t background);
    // `count` times the character, keeping the attributes on screen.
    void write_chars(int16_t count, uint8_t character);
    // One cell at the cursor; the cursor stays.
    void write_cell(uint8_t character, int16_t foreground, int16_t background);
    // One cell at the cursor, then the cursor one column right (not wrapped:
    // at column 79 it goes to 80, so callers keep their strings within the row).
    void put_cell(uint8_t character, int16_t foreground, int16_t background);
    // put_cell for each character up to the terminator; control characters
    // are written as glyphs.
    void put_string(const char* text, int16_t foreground, int16_t background);
    // The teletype: bell, backspace, carriage return and line feed act; other
    // characters are written and the cursor moves on, scrolling at the
    // bottom.  The colour is not used (as the BIOS's in a text mode).
    void teletype(uint8_t character, int16_t colour);

    void set_cursor(int16_t row, int16_t column);
    void get_cursor(int16_t& row, int16_t& column) const;
    // Text mode 3 (colour) or 7 (monochrome), 80 columns, page 0.
    void get_video_mode(int16_t& mode, int16_t& columns, int16_t& page) const;

    // Scrolls the rectangle by `lines` (0 clears it) up (direction 0) or
    // down, the rows that come in blank in the colour.  Returns 0, or -1 with
    // nothing done when the rectangle or the count is out of bounds.
    int16_t scroll_area(int16_t lines, int16_t foreground, int16_t background, int16_t top,
                        int16_t left, int16_t bottom, int16_t right, int16_t direction);

    // Sets the attributes of the rectangle (inclusive bounds); the
    // characters stay.  Returns 0, or -1 when it does not lie on the screen.
    int16_t fill_attributes(int16_t top, int16_t left, int16_t bottom, int16_t right,
                            int16_t foreground, int16_t background);

    // Copy `count` cells between the screen from cell `index` (row x 80 +
    // column) on and a buffer.  Cells beyond the end of the screen are not
    // copied (the buffer's cells for them stay as they are).
    void read_screen_cells(int16_t count, int index, uint16_t* buffer) const;
    void write_screen_cells(int16_t count, int index, const uint16_t* buffer);

    // Sounds the speaker at the frequency: the terminal's bell, which needs
    // no wait.  Frequency 0 is a silence of that many timer ticks (18.2 a
    // second), waited by the clock.
    void tone(int16_t frequency, int16_t ticks);

    // ---- The cursor's moves and shapes ----
    // One column left; -1 at column 0.
    int16_t cursor_left();
    // One column right, or to column 0 of the next row from the last column;
    // -1 at the end of row 24 or below.
    int16_t cursor_right();
    // The cursor's scan lines (0 to 13, else -1 with nothing changed);
    // `hide` not 0 makes it invisible.
    int16_t set_cursor_shape(int16_t hide, int16_t first, int16_t last);
    void hide_cursor();
    // Lines 11 to 12 on a monochrome display, 6 to 7 otherwise.
    void normal_cursor();
    // 1 for a monochrome display, else 0.
    int16_t is_monochrome() const;

    // Formats like printf (at most 149 characters; longer results are cut)
    // and writes at the screen cursor in the colour pair.  With `interpret`
    // 0 every character is a glyph; otherwise a tab writes blanks to the
    // next multiple of 8, and other control characters go to the teletype (a
    // newline followed by a carriage return).  The format is always one of
    // the program's own texts.  Returns 0.
    int16_t screen_printf(int16_t interpret, int16_t foreground, int16_t background,
                          const char* format, ...) __attribute__((format(printf, 5, 6)));

  private:
    Machine& machine_;
    Clock& clock_;
};

}  // namespace zobrik
