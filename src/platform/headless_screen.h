// The headless front end: the machine without a terminal, for tests.
//
// A test creates one HeadlessScreen; while it lives, the machine uses it.
// The test types keys (as the bytes a terminal would send), runs the code
// under test, and reads back the cells, colours and cursor of the video
// memory, the text that went to the console, and the bells.
//
//     HeadlessScreen screen;
//     screen.type("\x1b[A");          // Up
//     EXPECT_EQ(get_key(), -72);
//     EXPECT_EQ(screen.row_text(3), "...");
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/front_end.h"
#include "platform/key_decoder.h"

namespace zobrik {

struct HeadlessOptions {
    bool can_show = true;     // false: like a run without a terminal, no box opens
    bool mouse = false;       // a mouse driver is loaded
    bool monochrome = false;  // a monochrome adapter (equipment bits 4-5 = 11b, mode 7)
};

class HeadlessScreen final : public FrontEnd {
  public:
    // Puts the machine back to its power-on state and installs this screen.
    explicit HeadlessScreen(HeadlessOptions options = {});
    // Puts the machine back to its power-on state with the plain console.
    ~HeadlessScreen() override;
    HeadlessScreen(const HeadlessScreen&) = delete;
    HeadlessScreen& operator=(const HeadlessScreen&) = delete;

    // ---- Typing ----
    // The bytes arrive as typed in one go: a terminal's escape sequences are
    // decoded.  A pause follows them, so that an Esc at the end is the Esc key.
    // Keys reach the keyboard buffer as soon as the program looks for one.
    void type(std::string_view bytes);
    // A pause in the typing: the keys typed after it reach the program only
    // after it has once found the keyboard empty (so a flush of the keyboard
    // buffer does not take them).
    void pause();
    // A mouse report at a cell (the terminal's SGR report), as typed input.
    void mouse(int row, int column, bool left, bool right);
    // Once everything typed has been read, the input has ended.

    // ---- Reading the screen ----
    uint8_t char_at(int row, int column) const;
    uint8_t attribute_at(int row, int column) const;
    uint8_t foreground_at(int row, int column) const { return attribute_at(row, column) & 0x0F; }
    uint8_t background_at(int row, int column) const { return attribute_at(row, column) >> 4 & 7; }
    // The characters of one row, or of a part of it, as code page 437 bytes.
    std::string row_text(int row, int column = 0, int count = 80) const;
    int cursor_row() const;
    int cursor_column() const;
    bool cursor_hidden() const;
    // Whether the screen is shown full-screen (a box holds it) and what was
    // last sent to the display there.
    bool showing() const { return showing_; }
    uint16_t shown_cell(int row, int column) const;
    int cells_sent() const { return cells_sent_; }
    // Text written at the cursor outside full-screen, and the bells sounded.
    const std::string& console_text() const { return console_; }
    void clear_console_text() { console_.clear(); }
    int bells() const { return bells_; }

    // ---- FrontEnd ----
    bool take_screen() override;
    void give_back_screen() override;
    void write_cells(int row, int column, const uint16_t* cells, int count) override;
    void place_caret(int, int, bool, bool) override {}
    void flush() override {}
    ScreenSize size() override { return ScreenSize{25, 80}; }
    void write_text(const char* bytes, size_t count) override { console_.append(bytes, count); }
    void bell() override { ++bells_; }
    bool plain_bytes() const override { return false; }
    bool input_while_polling() const override { return true; }
    bool has_mouse() const override { return options_.mouse; }
    int next_byte(int timeout_ms) override { return typed_.next_byte(timeout_ms); }

  private:
    HeadlessOptions options_;
    ScriptedBytes typed_;
    bool showing_ = false;
    uint16_t shown_[25 * 80] = {};
    int cells_sent_ = 0;
    std::string console_;
    int bells_ = 0;
};

}  // namespace zobrik
