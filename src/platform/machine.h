// The PC under the screen, built only as far as the user can see it.
//
// The program was designed for a PC: an 80 x 25 text screen of code page
// 437 cells with colour attributes, a cursor with a caret shape, a keyboard
// buffer of BIOS key codes, a speaker, and a mouse in the driver's 640 x 200
// coordinates.  A Machine holds exactly that, shows it on a front end (a
// terminal, the plain console, a test's headless screen) and takes the
// front end's input into its key queue and mouse state.  Nothing else of
// the PC is built: no registers, interrupt vectors or ports.
//
// A Machine is owned by whoever starts the screen (run control, a test, a
// demo program); it is single-threaded.  Several can live side by side, each
// on its own front end.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/key_decoder.h"

namespace zobrik {

class FrontEnd;

// The text screen: rows 0 to 24, columns 0 to 79.  A cell is the character
// (code page 437) in its low byte and the attribute in its high byte.
inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenCells = kScreenRows * kScreenColumns;

// The keyboard buffer holds 15 keys, as the BIOS's did; keys beyond them
// wait in the front end until there is room.
inline constexpr int kKeyQueueSize = 15;

// Caret shapes: first scan line in the high byte, last in the low byte;
// kCaretHidden set makes the caret invisible.
inline constexpr uint16_t kColourCaret = 0x0607;
inline constexpr uint16_t kMonochromeCaret = 0x0B0C;
inline constexpr uint16_t kCaretHidden = 0x2000;

struct MachineOptions {
    bool monochrome = false;  // a monochrome adapter: the editor's caret sits lower
};

// What the keyboard makes of a keystroke as it arrives, before it is
// queued (the program's Ctrl+C hook).
class KeyArrival {
  public:
    virtual ~KeyArrival() = default;
    // The BIOS key to queue for `key`; `bios_key` is what the BIOS alone
    // would store.
    virtual uint16_t key_arrives(const KeyStroke& key, uint16_t bios_key) = 0;
};

// The mouse as its driver reports it: x = column x 8, y = row x 8.
struct MouseState {
    int x = 0;
    int y = 0;
    bool left = false;
    bool right = false;
};

class Machine {
  public:
    // Power-on state: a blank screen in light grey on black, the cursor at
    // the top left in the normal caret shape, no keys.  The front end is not
    // owned and must outlive the machine.
    explicit Machine(FrontEnd& front_end, MachineOptions options = {});
    // Gives the screen back to the front end when a box still holds it.
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    FrontEnd& front_end() { return front_end_; }
    bool monochrome() const { return options_.monochrome; }

    // ---- Cells ----
    // The cell at (row, column); 0 off the screen.
    uint16_t cell(int row, int column) const;
    // Cells by index (row x 80 + column); writes off the screen are lost.
    uint16_t cell_at(int index) const;
    void set_cell_at(int index, uint16_t cell);
    void set_attribute_at(int index, uint8_t attribute);

    // ---- Cursor ----
    // Positions are kept in a byte each, as the BIOS kept them: a column of
    // 80 may be set (the cell after the end of a row), a negative one wraps.
    int cursor_row() const { return cursor_row_; }
    int cursor_column() const { return cursor_column_; }
    void set_cursor(int row, int column);
    uint16_t cursor_shape() const { return cursor_shape_; }
    void set_cursor_shape(uint16_t shape) { cursor_shape_ = shape; }

    // ---- Writing at the cursor ----
    // `count` times the character from the cursor on (running on into the
    // following rows, ending at the end of the screen), with the attribute,
    // or keeping the attributes on screen when `attribute` is negative.  The
    // cursor stays.  Outside full-screen the text also reaches the console.
    void write_at_cursor(uint8_t character, int attribute, int count);
    // The teletype: bell, backspace, carriage return and line feed act; any
    // other character is written and the cursor moves on, scrolling the
    // screen at the bottom.  Outside full-screen it reaches the console too.
    void teletype(uint8_t character);
    // Moves the rows of the rectangle (inclusive bounds, cut to the screen)
    // up or down by `lines` (0: all), blanking those that come in.
    void scroll(int lines, uint8_t attribute, int top, int left, int bottom, int right, bool up);
    // The program's standard output, as it went to the terminal: its cells
    // and the cursor follow it (a newline is carriage return and line feed,
    // a tab runs to the next multiple of 8, and the cursor movements of the
    // progress line act), so that a box opens over what was printed.
    void mirror_output(std::string_view text);

    // ---- Keys ----
    // The hook that every arriving keystroke passes (not owned; null: none).
    void set_key_arrival(KeyArrival* hook) { key_arrival_ = hook; }
    // True when a key is in the buffer.  Looks at the front end when it
    // allows input to be read while the program only looks for a key.
    bool key_waiting();
    // The next key, waiting for one; Esc (011Bh) once the input has ended,
    // so that nothing waits for ever.
    uint16_t read_key();
    // Delivers a keystroke as the keyboard would: Ctrl+Break empties the
    // buffer and leaves the empty key 0000h; any other key passes the
    // arrival hook and is queued (dropped when the buffer is full).
    void deliver_key(const KeyStroke& key);
    // True when no key is waiting and none will ever come.
    bool input_ended() const { return input_ended_ && queue_empty(); }
    // Takes input from the front end into the buffer and the mouse state,
    // waiting at most `wait_ms` for the first byte (0: only look).
    void pump_input(int wait_ms);
    // A short wait for input, so that a wait loop does not spin.
    void wait_for_input();

    // ---- Mouse ----
    bool has_mouse() const;
    // The driver's reset: the pointer to the middle (320, 96), no button down.
    void reset_mouse();
    // Position and buttons, after the input waiting has been taken.  A
    // press shows as a button down at least once, even when its release came
    // in the same input.
    MouseState mouse();
    void set_mouse_position(int x, int y);
    // One press answers at most one question: from here on a button counts
    // as down only after a new press of it, not while a press already made
    // is still held.  Done when a click has chosen, and whenever the screen
    // is taken or given back.
    void forget_mouse_buttons();

    // ---- Bell ----
    void bell();

    // ---- The screen shown ----
    // The cells are shown full-screen while the screen is claimed (every
    // open box holds a claim).  claim_screen fails when the front end cannot
    // show it: then no box may open.
    bool claim_screen();
    void release_screen();
    bool screen_shown() const { return screen_claims_ > 0; }
    // Sends the changed cells and the caret to the front end while shown.
    void refresh();

  private:
    bool queue_empty() const { return head_ == tail_; }
    bool queue_full() const;
    bool queue_put(uint16_t key);
    void mouse_report(const MouseReport& report);
    // The console stream: text at the cursor outside full-screen.
    void send(const std::string& text);
    void stream_reach(int row, int column, std::string& out);
    void teletype_to(uint8_t character, bool to_console);
    bool mirror_escape_byte(uint8_t byte);
    bool mirror_utf8_byte(uint8_t byte);
    void mirror_byte(uint8_t byte);
    void mirror_character(uint8_t byte);

    FrontEnd& front_end_;
    MachineOptions options_;

    std::array<uint16_t, kScreenCells> cells_{};
    uint8_t cursor_row_ = 0;
    uint8_t cursor_column_ = 0;
    uint16_t cursor_shape_ = kColourCaret;

    // The keyboard buffer: a ring of 16 slots that holds 15 keys.
    std::array<uint16_t, kKeyQueueSize + 1> queue_{};
    int head_ = 0;
    int tail_ = 0;
    KeyArrival* key_arrival_ = nullptr;
    KeyDecoder decoder_;
    bool input_ended_ = false;

    MouseState mouse_;
    // A mouse button's press that has not yet been read, and a press that
    // is held but already spent (it reads as up until a new press).
    struct ButtonTrack {
        bool unread_press = false;
        bool spent = false;
    };
    ButtonTrack left_track_, right_track_;

    // Where the console's plain text stands, in screen cells.
    int stream_row_ = 0;
    int stream_column_ = 0;
    // An escape sequence of the mirrored output: 0 none, 1 after Esc, 2
    // inside "Esc [", with its number so far.
    int escape_state_ = 0;
    int escape_number_ = 0;
    // A UTF-8 sequence of the mirrored output, its bytes so far, and how
    // many it has in all.
    std::string utf8_bytes_;
    std::size_t utf8_length_ = 0;

    int screen_claims_ = 0;
    std::array<uint16_t, kScreenCells> shown_{};  // the last frame sent
    bool shown_valid_ = false;
    int shown_cursor_row_ = -1;
    int shown_cursor_column_ = -1;
    uint16_t shown_cursor_shape_ = 0;
};

}  // namespace zobrik
