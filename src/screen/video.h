// Video primitives: the lowest layer of the text screen.
//
// Everything that draws (windows, boxes, lists, editors, prompts) draws
// through these routines, which go to the machine through soft_interrupt
// and its video memory.  The screen has 25 rows (0 to 24) and 80 columns
// (0 to 79); a cell is a 16-bit word, character in the low byte, attribute
// in the high byte.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace zobrik {

// The last screen row, a setting of the window layer that the checks here read.
inline int16_t screen_last_row = 24;

// The colour rule.  Background 0-15 shows as 0-7 (only bits 4-6 kept);
// foreground 0-15 is taken as it is; 16-31 is 0-15 blinking (bit 7).
uint8_t make_attribute(int16_t foreground, int16_t background);

// BIOS 10h/09h: `count` times the character in the colour from the cursor
// on; the cursor stays.
void write_cells(int16_t count, uint8_t character, int16_t foreground, int16_t background);
// BIOS 10h/0Ah: `count` times the character, keeping the attributes on screen.
void write_chars(int16_t count, uint8_t character);
// One cell at the cursor; the cursor stays.
void write_cell(uint8_t character, int16_t foreground, int16_t background);
// One cell at the cursor, then the cursor one column right (not wrapped: at
// column 79 it goes to 80, so callers keep their strings within the row).
void put_cell(uint8_t character, int16_t foreground, int16_t background);
// put_cell for each character up to the terminator; control characters are
// written as glyphs.
void put_string(const char* text, int16_t foreground, int16_t background);
// BIOS 10h/0Eh: bell, backspace, carriage return and line feed act; other
// characters are written and the cursor moves on, scrolling at the bottom.
void teletype(uint8_t character, int16_t colour);

void set_cursor(int16_t row, int16_t column);
void get_cursor(int16_t& row, int16_t& column);
void get_video_mode(int16_t& mode, int16_t& columns, int16_t& page);

// Scrolls the rectangle by `lines` (0 clears it) up (direction 0) or down,
// the rows that come in blank in the colour.  Returns 0, or -1 with nothing
// done when the rectangle or the count is out of bounds.
int16_t scroll_area(int16_t lines, int16_t foreground, int16_t background, int16_t top,
                    int16_t left, int16_t bottom, int16_t right, int16_t direction);

// Sets the attributes of the rectangle (inclusive bounds) in video memory;
// the characters stay.  Returns 0, or -1 when it does not lie on the screen.
int16_t fill_attributes(int16_t top, int16_t left, int16_t bottom, int16_t right,
                        int16_t foreground, int16_t background);

// Copy `count` cells between video memory at a byte offset and a buffer.
// Cells beyond the end of the video memory are not copied (the buffer's
// cells for them stay as they are).
void read_screen_cells(int16_t count, uint16_t offset, uint16_t* buffer);
void write_screen_cells(int16_t count, uint16_t offset, const uint16_t* buffer);

// Sounds the speaker at the frequency (0: silence) for that many timer ticks.
void tone(int16_t frequency, int16_t ticks);

// The DOS time of day (21h/2Ch).  Returns 0, or the DOS error when the
// time cannot be read (the four values are then 0).
int16_t dos_get_time(int16_t& hours, int16_t& minutes, int16_t& seconds, int16_t& hundredths);

}  // namespace zobrik
