// The front ends that show the machine's screen and feed it keys.
//
// The machine owns the video memory and the last frame it showed; a front
// end only draws the spans of cells that changed, places the caret, and hands
// in the bytes that the user types.  Three exist: the terminal bridge (a real
// terminal, through ncurses), the plain console (no terminal: keys are bytes
// of standard input, text goes to standard output), and the headless screen
// of the tests (headless_screen.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/key_decoder.h"

namespace zobrik {

struct ScreenSize {
    int rows = 0;
    int columns = 0;
};

class FrontEnd : public ByteSource {
  public:
    // ---- Full-screen showing of the video memory ----
    // Begins showing the video memory in place of the normal output; false
    // when it cannot be shown (no terminal, or one smaller than 80 x 25).
    virtual bool take_screen() = 0;
    // Ends the showing: the normal output is back as it was.
    virtual void give_back_screen() = 0;
    // Draws `count` cells (character low byte, attribute high byte) from
    // (row, column) on; only called while the screen is taken.
    virtual void write_cells(int row, int column, const uint16_t* cells, int count) = 0;
    // The text cursor: its cell, and whether it shows (`block` for a full-cell cursor).
    virtual void place_caret(int row, int column, bool visible, bool block) = 0;
    // Makes everything drawn so far visible.
    virtual void flush() = 0;
    virtual ScreenSize size() = 0;

    // ---- Outside full-screen ----
    // Plain text that the program wrote at the cursor (teletype, strings).
    virtual void write_text(const char* bytes, size_t count) = 0;
    // The speaker: a bell.
    virtual void bell() = 0;

    // ---- Input ----
    // next_byte (ByteSource) gives the bytes typed.  With plain bytes every
    // byte is a key (standard input that is not a terminal).
    virtual bool plain_bytes() const = 0;
    // Whether the machine may read input while it merely looks for a key
    // (interrupt 16h function 01h).  Standard input that is not a terminal is
    // read only while the program waits for a key, so that answers given on
    // it go to the questions, not to the polls between files.
    virtual bool input_while_polling() const = 0;
    // Whether a mouse reports here.
    virtual bool has_mouse() const = 0;
};

// Installs the front end the machine uses (not owned); null puts back the
// plain console.
void set_front_end(FrontEnd* front_end);
FrontEnd& front_end();

// The plain console of a run without a terminal.
FrontEnd& plain_console();

// Sets the program's console up once, at start: when standard input or
// output is a terminal, the terminal bridge takes over (its modes are
// restored on every way out: normal end, fatal error, signal); otherwise the
// plain console stays.  Standard output is then mirrored into the video
// memory, so that a box shows over what was printed before it.
void start_console();

// Whether standard output is a terminal (the progress line erases names with
// cursor movement only there).
bool stdout_is_terminal();

}  // namespace zobrik
