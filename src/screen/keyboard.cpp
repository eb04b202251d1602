/*
 * Turns the machine's keystrokes into signed key codes and carries the break request from an
 * arriving key to its handler. Keys pass through key_arrives first and are later taken by get_key,
 * on which poll_key and read_key_echo are built. The waiting loops call check_break on each round,
 * so a request is noticed even while no key comes.
 */
#include "screen/keyboard.h"

#include "platform/signals.h"
#include "screen/video.h"

namespace zobrik {

namespace {
constexpr uint8_t kScanC = 0x2E;
constexpr uint16_t kCtrlCKey = 0x001F;  // character 31, scan code 0
}  // namespace

Keyboard::Keyboard(Machine& machine, Screen& screen) : machine_(machine), screen_(screen) {
    // From here until the destructor the machine calls key_arrives on this object, so it must not
    // outlive the machine.
    machine_.set_key_arrival(this);
}

Keyboard::~Keyboard() {
    machine_.set_key_arrival(nullptr);
}

// The Ctrl+C hook: the key reaches the program as the character 31 with the
// break request raised, never as the character 3.
uint16_t Keyboard::key_arrives(const KeyStroke& key, uint16_t bios_key) {
    if ((key.shift & kShiftCtrl) && key.scan == kScanC) {
        break_requested_ = true;
        return kCtrlCKey;
    }
    return bios_key;
}

int16_t Keyboard::get_key() {
    while (!machine_.key_waiting()) {
        if (machine_.input_ended()) break;  // the read below gives Esc
        check_break();
        machine_.wait_for_input();
    }
    const uint16_t key = machine_.read_key();
    const auto character = static_cast<uint8_t>(key & 0xFF);
    const auto scan = static_cast<uint8_t>(key >> 8);
    // Up comes as 0x4800: character 0 and scan code 72, which gives -72. A key with both bytes 0
    // would give 0, so it takes the Ctrl+Break code instead.
    if (character != 0) return character == 3 ? int16_t{kKeyCtrlBreak} : int16_t{character};
    return scan == 0 ? int16_t{kKeyCtrlBreak} : static_cast<int16_t>(-scan);
}

int16_t Keyboard::poll_key(int16_t& code) {
    check_break();
    if (!machine_.key_waiting()) return -1;
    // A key is known to be waiting, so this call does not block.
    const int16_t key = get_key();
    if (key < 0) {
        code = static_cast<int16_t>(-key);
        return 1;
    }
    code = key;
    return 0;
}

int16_t Keyboard::read_key_echo(int16_t& code) {
    code = get_key();
    if (code < 0) return 1;
    screen_.teletype(static_cast<uint8_t>(code), 7);
    return 0;
}

bool Keyboard::await_key() {
    for (;;) {
        // Tested before the buffer, so a stop signal ends the wait even when keys are still
        // waiting.
        if (stop_signal_received()) return false;
        if (machine_.key_waiting()) return true;
        // Tested after the buffer, so keys typed before the input ended are still delivered.
        if (machine_.input_ended()) return false;
        check_break();
        machine_.wait_for_input();
    }
}

void Keyboard::flush_keyboard() {
    while (machine_.key_waiting())
        machine_.read_key();
}

int16_t Keyboard::detect_mouse() {
    if (!machine_.has_mouse()) return 0;  // no driver: no call
    machine_.reset_mouse();
    mouse_present_ = true;
    return -1;
}

void Keyboard::mouse_state(int16_t& x, int16_t& y, int16_t& left_button, int16_t& right_button) {
    if (!machine_.has_mouse()) {  // a driver that is not there answers nothing
        x = y = left_button = right_button = 0;
        return;
    }
    const MouseState mouse = machine_.mouse();
    x = static_cast<int16_t>(mouse.x);
    y = static_cast<int16_t>(mouse.y);
    left_button = mouse.left ? 1 : 0;
    right_button = mouse.right ? 1 : 0;
}

void Keyboard::mouse_set_position(int16_t x, int16_t y) {
    if (machine_.has_mouse()) machine_.set_mouse_position(x, y);
}

void Keyboard::check_break() {
    if (!break_requested_) return;
    if (!break_checks_enabled()) {
        break_requested_ = false;  // a Ctrl+C struck while such a dialog runs is dropped
        return;
    }
    // The request stays raised here; until something calls clear_break, the next check runs the
    // handler again.
    if (break_handler_) break_handler_->on_break_request();
}

}  // namespace zobrik
