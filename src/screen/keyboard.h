// Keyboard and mouse input, and the break request of Ctrl+C.
//
// Keys come back as one signed 16-bit code: an ordinary character as its
// positive character code, an extended key (function keys, arrows) as its
// negated BIOS scan code.  Both get_key and poll_key run the break check, so
// that a Ctrl+C struck at any time is noticed.
//
// The program never lets Ctrl+C or Ctrl+Break break it off: the Keyboard
// turns an arriving Ctrl+C into the character 31 and raises the break
// request; Ctrl+Break leaves the empty key (kKeyCtrlBreak).  The main line
// looks at the request between files, between lines and while it waits for
// a key (check_break).
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace zobrik {

class Screen;

// Key codes of get_key.
enum KeyCode : int16_t {
    kKeyBackspace = 8,
    kKeyTab = 9,
    kKeyCtrlEnter = 10,
    kKeyEnter = 13,
    kKeyEsc = 27,
    kKeyCtrlC = 31,      // Ctrl+C as the keyboard delivers it
    kKeyCtrlBreak = -3,  // also character 3 and Ctrl+2
    kKeyShiftTab = -15,
    kKeyF1 = -59,
    kKeyF10 = -68,  // F1 to F10 run from -59 down to -68
    kKeyHome = -71,
    kKeyUp = -72,
    kKeyPgUp = -73,
    kKeyLeft = -75,
    kKeyRight = -77,
    kKeyEnd = -79,
    kKeyDown = -80,
    kKeyPgDn = -81,
    kKeyIns = -82,
    kKeyDel = -83,
    kKeyCtrlLeft = -115,
    kKeyCtrlRight = -116,
    kKeyCtrlEnd = -117,
    kKeyCtrlHome = -119,
};

// What the break check runs when a break request waits and checks are on:
// the between-files interrupt question (given by whoever owns the dialogs).
class BreakHandler {
  public:
    virtual ~BreakHandler() = default;
    virtual void on_break_request() = 0;
};

class Keyboard final : private KeyArrival {
  public:
    // Reads the machine's keys and echoes on the screen (neither owned).
    // Takes the machine's arriving keys for as long as it lives.
    Keyboard(Machine& machine, Screen& screen);
    ~Keyboard() override;
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    Machine& machine() { return machine_; }

    // Waits for a key and returns its code.  When the input has ended for
    // good (standard input at its end, the tests' typing used up) it returns
    // Esc at once instead of waiting for ever; input_ended() tells the two
    // apart.
    int16_t get_key();

    // -1 when no key is waiting; 0 with the code of an ordinary character; 1
    // with the scan code of an extended key (a positive number: 72 for Up).
    int16_t poll_key(int16_t& code);

    // A key with get_key; an ordinary character is echoed with the teletype
    // and gives 0, an extended key gives 1 without echo.  The code is stored
    // as get_key gave it.
    int16_t read_key_echo(int16_t& code);

    // True when a key is in the buffer (no break check).
    bool key_waiting() { return machine_.key_waiting(); }
    // True when no key is waiting and none will come.
    bool input_ended() const { return machine_.input_ended(); }
    // A short wait for input, so that a wait loop does not spin.
    void wait_for_input() { machine_.wait_for_input(); }

    // Waits until a key is in the buffer, running the break check while it
    // waits, as get_key does.  False when no key will come: the input has
    // ended for good, or a stop signal (SIGTERM, SIGHUP) asked the run to
    // stop.  Dialogs wait through here, so that none waits for ever.
    bool await_key();

    // Reads and throws away every key waiting in the buffer.
    void flush_keyboard();

    // ---- The mouse ----
    // -1 (the driver's FFFFh) when a mouse reports, and then mouse_present();
    // 0 without one, and no mouse call is made.
    int16_t detect_mouse();
    bool mouse_present() const { return mouse_present_; }
    // Position in the driver's coordinates (640 x 200: a cell is 8 x 8) and
    // the buttons, 1 when down.
    void mouse_state(int16_t& x, int16_t& y, int16_t& left_button, int16_t& right_button);
    void mouse_set_position(int16_t x, int16_t y);
    // A click has answered the question: the press held is spent, so that
    // it cannot answer the next one too.
    void mouse_press_used() { machine_.forget_mouse_buttons(); }

    // ---- The break request ----
    // Raised by an arriving Ctrl+C (and by run control for SIGINT); cleared
    // when a dialog opens, when a button bar sees Esc or Ctrl+C, and by the
    // break check while checks are off.
    bool break_requested() const { return break_requested_; }
    void request_break() { break_requested_ = true; }
    void clear_break() { break_requested_ = false; }

    // Break checks are off while a dialog that reads its own keys runs (the
    // button bar, the service pick list, the Too Long Line prompt, Enter
    // Filenames): a Ctrl+C struck then is dropped.  They are on again when
    // the guard goes.
    class BreakChecksOff {
      public:
        explicit BreakChecksOff(Keyboard& keyboard) : keyboard_(keyboard) {
            ++keyboard_.checks_off_;
        }
        ~BreakChecksOff() { --keyboard_.checks_off_; }
        BreakChecksOff(const BreakChecksOff&) = delete;
        BreakChecksOff& operator=(const BreakChecksOff&) = delete;

      private:
        Keyboard& keyboard_;
    };
    bool break_checks_enabled() const { return checks_off_ == 0; }

    // The handler the break check runs (not owned; null: none, and a request
    // then stays raised).
    void set_break_handler(BreakHandler* handler) { break_handler_ = handler; }

    // The idle routine of the key waits.  With checks off it drops a
    // request; with checks on and a request raised it runs the handler.
    void check_break();

  private:
    uint16_t key_arrives(const KeyStroke& key, uint16_t bios_key) override;

    Machine& machine_;
    Screen& screen_;
    bool mouse_present_ = false;
    bool break_requested_ = false;
    int checks_off_ = 0;
    BreakHandler* break_handler_ = nullptr;
};

}  // namespace zobrik
