// The front ends that show a machine's screen and feed it keys.
//
// The machine owns the cells and the last frame it showed; a front end only
// draws the spans of cells that changed, places the caret, and hands in the
// bytes that the user types.  Three exist: the terminal bridge (a real
// terminal, through ncurses), the plain console (no terminal: keys are bytes
// of standard input, text goes to standard output), and the headless screen
// of the tests (headless_screen.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/key_decoder.h"

namespace zobrik {

struct ScreenSize {
    int rows = 0;
    int columns = 0;
};

class FrontEnd : public ByteSource {
  public:
    // ---- Full-screen showing of the cells ----
    // Begins showing the cells in place of the normal output; false when
    // they cannot be shown (no terminal, or one smaller than 80 x 25).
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
    // True once after the display lost what it showed (a resized terminal):
    // every cell is then drawn again.
    virtual bool redraw_needed() { return false; }

    // ---- Outside full-screen ----
    // Plain text that the program wrote at the cursor (teletype, strings):
    // the console form of a question, which goes to standard error, after
    // the standard output written before it.
    virtual void write_text(const char* bytes, std::size_t count) = 0;
    // The program's standard output (banner, headings, summary), in order
    // with write_text; held back while the screen is shown full-screen and
    // written when the normal output is back.
    virtual void write_output(const char* bytes, std::size_t count) = 0;
    // Sends what was written so far (before a question's answer is read).
    virtual void flush_output() = 0;
    // Whether standard output is a terminal (the progress line erases names
    // with cursor movement only there, and the cells mirror the output).
    virtual bool output_is_terminal() const = 0;
    // The speaker: a bell.
    virtual void bell() = 0;
    // Whether the screen is shown as on a monochrome adapter (the user asked
    // for no colours): the machine then is one.
    virtual bool monochrome() const { return false; }

    // ---- Input ----
    // next_byte (ByteSource) gives the bytes typed.  With plain bytes every
    // byte is a key (standard input that is not a terminal).
    virtual bool plain_bytes() const = 0;
    // Whether the machine may read input while it merely looks for a key.
    // Standard input that is not a terminal is read only while the program
    // waits for a key, so that answers given on it go to the questions, not
    // to the polls between files.
    virtual bool input_while_polling() const = 0;
    // Whether a mouse reports here.
    virtual bool has_mouse() const = 0;
};

// The program's console: the terminal bridge when standard input or output
// is a terminal (its modes are restored on every way out: normal end, a
// fatal error, a signal), else the plain console.  Made once, at start, by
// whoever owns the run's screen; destroying it puts the terminal back.
std::unique_ptr<FrontEnd> open_console();

// The plain console of a run without a terminal.
std::unique_ptr<FrontEnd> make_plain_console();

}  // namespace zobrik
