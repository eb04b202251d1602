// The headless front end: a machine without a terminal, for tests.
//
// A test makes one HeadlessScreen (or several, side by side); each holds its
// own Machine.  The test types keys (as the bytes a terminal would send),
// runs the code under test on machine(), and reads back the cells, colours
// and cursor, the text that went to the console, and the bells.
//
//     HeadlessScreen screen;
//     screen.type("\x1b[A");          // Up
//     ... code under test on screen.machine() ...
//     EXPECT_EQ(screen.row_text(3), "...");
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/front_end.h"
#include "platform/key_decoder.h"
#include "platform/machine.h"

namespace zobrik {

struct HeadlessOptions {
    bool can_show = true;     // false: like a run without a terminal, no box opens
    bool mouse = false;       // a mouse reports
    bool monochrome = false;  // a monochrome adapter
    bool terminal = false;    // standard output counts as a terminal
};

class HeadlessScreen final : public FrontEnd {
  public:
    explicit HeadlessScreen(HeadlessOptions options = {});
    HeadlessScreen(const HeadlessScreen&) = delete;
    HeadlessScreen& operator=(const HeadlessScreen&) = delete;

    Machine& machine() { return machine_; }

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
    int cursor_row() const { return machine_.cursor_row(); }
    int cursor_column() const { return machine_.cursor_column(); }
    bool cursor_hidden() const { return machine_.cursor_shape() & kCaretHidden; }
    // Whether the screen is shown full-screen (a box holds it) and what was
    // last sent to the display there.
    bool showing() const { return showing_; }
    uint16_t shown_cell(int row, int column) const;
    int cells_sent() const { return cells_sent_; }
    // Text written at the cursor outside full-screen, the standard output
    // written (held back while showing, as a terminal does), and the bells.
    const std::string& console_text() const { return console_; }
    void clear_console_text() { console_.clear(); }
    const std::string& output_text() const { return output_; }
    int bells() const { return bells_; }
    // Runs `ring` at every bell, as it rings (a test's snapshot of the screen).
    void on_bell(std::function<void()> ring) { on_bell_ = std::move(ring); }

    // ---- FrontEnd ----
    bool take_screen() override;
    void give_back_screen() override;
    void write_cells(int row, int column, const uint16_t* cells, int count) override;
    void place_caret(int, int, bool, bool) override {}
    void flush() override {}
    ScreenSize size() override { return ScreenSize{25, 80}; }
    // The display loses what it showed, as a resized terminal does.
    void resize() { resized_ = true; }
    bool redraw_needed() override { return std::exchange(resized_, false); }
    void write_text(const char* bytes, std::size_t count) override {
        console_.append(bytes, count);
    }
    void write_output(const char* bytes, std::size_t count) override;
    void flush_output() override {}
    bool output_is_terminal() const override { return options_.terminal; }
    bool monochrome() const override { return options_.monochrome; }
    void bell() override {
        ++bells_;
        if (on_bell_) on_bell_();
    }
    bool plain_bytes() const override { return false; }
    bool input_while_polling() const override { return true; }
    bool has_mouse() const override { return options_.mouse; }
    int next_byte(int timeout_ms) override { return typed_.next_byte(timeout_ms); }

  private:
    HeadlessOptions options_;
    ScriptedBytes typed_;
    bool showing_ = false;
    uint16_t shown_[kScreenCells] = {};
    int cells_sent_ = 0;
    std::string console_;
    std::string output_;
    std::string pending_;  // standard output written while showing
    int bells_ = 0;
    bool resized_ = false;
    std::function<void()> on_bell_;
    Machine machine_;  // last: it is given this front end
};

}  // namespace zobrik
