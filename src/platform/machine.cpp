#include "platform/machine.h"

#include <array>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/clock.h"
#include "platform/front_end.h"
#include "platform/machine_internal.h"

namespace zobrik {

int16_t soft_interrupt(int number, const RegBlock& in, RegBlock& out) {
    RegBlock result;
    bool carry = true;
    switch (number) {
        case 0x10:
            carry = video_service(in, result);
            break;
        case 0x11:
            carry = equipment_service(in, result);
            break;
        case 0x16:
            carry = keyboard_service(in, result);
            break;
        case 0x21:
            carry = dos_service(in, result);
            break;
        case 0x33:
            carry = mouse_service(in, result);
            break;
        default:
            result.set_ax(1);
            break;  // invalid function
    }
    out = result;
    if (!carry) return 0;
    uint16_t ax = out.ax();
    return static_cast<int16_t>(ax == 0 ? 99 : ax);
}

namespace {

// ---- The machine's state -----------------------------------------------------

struct Ports {
    uint8_t keyboard_data = 0;    // 60h
    uint8_t speaker_control = 0;  // 61h
    uint16_t timer2_divisor = 0;  // 42h, loaded low byte then high byte
    bool timer2_high_next = false;
    bool retrace_next = true;  // the CRT status port's next reading
};

// DOS's own critical-error handler, until the program installs its own: the
// failing call fails.
void dos_default_critical_error(RegBlock& registers) {
    registers.al = 3;
}

struct Vectors {
    InterruptHandler keyboard = bios_keyboard_interrupt;           // 09h
    InterruptHandler ctrl_break = nullptr;                         // 1Bh
    InterruptHandler ctrl_c = nullptr;                             // 23h
    InterruptHandler critical_error = dos_default_critical_error;  // 24h
};

constexpr std::array<uint8_t, kVideoBytes> blank_screen() {
    std::array<uint8_t, kVideoBytes> video{};
    for (int i = 0; i < kVideoBytes; i += 2) {
        video[i] = ' ';
        video[i + 1] = 0x07;  // light grey on black
    }
    return video;
}

// Everything the machine holds; its default values are the power-on state.
struct Machine {
    std::array<uint8_t, kVideoBytes> video = blank_screen();
    BiosData bios;
    Ports ports;
    Vectors vectors;
    bool zero_flag = false;

    // Input.
    FrontEnd* front_end = nullptr;  // null: the plain console
    KeyDecoder decoder;
    KeyStroke latched_key;  // the key being delivered through vector 09h
    bool input_ended = false;

    // The screen shown.
    int screen_claims = 0;
    std::array<uint16_t, kScreenCells> shown{};  // the last frame sent
    bool shown_valid = false;
    int shown_cursor_row = -1, shown_cursor_column = -1;
    uint16_t shown_cursor_shape = 0;
};

constinit Machine machine;

constexpr int kIdleWaitMs = 20;     // a wait for a key looks at the terminal this often
constexpr int kEventsPerPump = 64;  // a flood of input cannot hold the program up

}  // namespace

bool zero_flag() {
    return machine.zero_flag;
}
void set_zero_flag(bool set) {
    machine.zero_flag = set;
}

// ---- Memory ------------------------------------------------------------------

uint8_t* video_memory() {
    return machine.video.data();
}

uint16_t video_cell(int row, int column) {
    if (row < 0 || row >= kScreenRows || column < 0 || column >= kScreenColumns) return 0;
    int offset = (row * kScreenColumns + column) * 2;
    return static_cast<uint16_t>(machine.video[offset] | machine.video[offset + 1] << 8);
}

BiosData& bios_data() {
    return machine.bios;
}

uint32_t read_timer_ticks() {
    // 1,573,040 ticks make a day (the PC's timer runs at 1193180 / 65536 Hz).
    ClockReading now = read_clock();
    long long hundredths =
        ((now.hours * 60LL + now.minutes) * 60LL + now.seconds) * 100LL + now.hundredths;
    machine.bios.timer_ticks = static_cast<uint32_t>(hundredths * 1573040LL / 8640000LL);
    return machine.bios.timer_ticks;
}

// ---- Ports -------------------------------------------------------------------

uint8_t port_in(uint16_t port) {
    if (port == 0x60) return machine.ports.keyboard_data;
    if (port == 0x61) return machine.ports.speaker_control;
    if (port == machine.bios.crt_port + 6) {
        bool retrace = machine.ports.retrace_next;
        machine.ports.retrace_next = !retrace;
        return retrace ? 0x09 : 0x00;
    }
    return 0xFF;  // nothing answers there
}

void port_out(uint16_t port, uint8_t value) {
    switch (port) {
        case 0x61: {
            bool was_on = (machine.ports.speaker_control & 3) == 3;
            machine.ports.speaker_control = value;
            bool on = (value & 3) == 3;
            if (on && !was_on && machine.ports.timer2_divisor != 0) front_end().bell();
            break;
        }
        case 0x43:
            if (value == 0xB6) machine.ports.timer2_high_next = false;
            break;
        case 0x42:
            if (machine.ports.timer2_high_next)
                machine.ports.timer2_divisor =
                    static_cast<uint16_t>((machine.ports.timer2_divisor & 0xFF) | value << 8);
            else
                machine.ports.timer2_divisor =
                    static_cast<uint16_t>((machine.ports.timer2_divisor & 0xFF00) | value);
            machine.ports.timer2_high_next = !machine.ports.timer2_high_next;
            break;
        default:
            break;
    }
}

// ---- Interrupt vector table ------------------------------------------------------

namespace {
InterruptHandler* vector_slot(int number) {
    switch (number) {
        case 0x09:
            return &machine.vectors.keyboard;
        case 0x1B:
            return &machine.vectors.ctrl_break;
        case 0x23:
            return &machine.vectors.ctrl_c;
        case 0x24:
            return &machine.vectors.critical_error;
        default:
            return nullptr;
    }
}
}  // namespace

InterruptHandler get_interrupt_vector(int number) {
    InterruptHandler* slot = vector_slot(number);
    return slot ? *slot : nullptr;
}

void set_interrupt_vector(int number, InterruptHandler handler) {
    if (InterruptHandler* slot = vector_slot(number)) *slot = handler;
}

void call_interrupt_vector(int number, RegBlock& registers) {
    InterruptHandler handler = get_interrupt_vector(number);
    if (handler) handler(registers);
}

uint8_t vector_table_byte(int offset) {
    int number = offset / 4;
    if (number == 0x33) return mouse_driver_loaded() ? 0xCD : 0;
    return get_interrupt_vector(number) ? 0xCD : 0;
}

// ---- Keyboard and mouse input ----------------------------------------------------

void deliver_key(const KeyStroke& key) {
    machine.latched_key = key;
    machine.ports.keyboard_data = key.scan;
    constexpr uint8_t kHeldKeys = kShiftRight | kShiftLeft | kShiftCtrl | kShiftAlt;
    machine.bios.shift_state =
        static_cast<uint8_t>((machine.bios.shift_state & ~kHeldKeys) | (key.shift & kHeldKeys));
    RegBlock registers;
    call_interrupt_vector(0x09, registers);
    // The terminal reports no key releases: every key is let go at once.
    machine.bios.shift_state = static_cast<uint8_t>(machine.bios.shift_state & ~kHeldKeys);
}

uint16_t translated_key(uint8_t shift_state) {
    const KeyStroke& key = machine.latched_key;
    // A Ctrl+letter whose Ctrl a hook has taken away is the plain letter.
    if ((key.shift & kShiftCtrl) && !(shift_state & kShiftCtrl) && key.character >= 1 &&
        key.character <= 26) {
        char letter = static_cast<char>((shift_state & (kShiftLeft | kShiftRight) ? 'A' : 'a') +
                                        key.character - 1);
        return static_cast<uint16_t>(key.scan << 8 | static_cast<uint8_t>(letter));
    }
    return key.bios_key();
}

bool keyboard_buffer_put(uint16_t key) {
    BiosData& bios = machine.bios;
    uint16_t next = static_cast<uint16_t>(bios.keyboard_tail + 2);
    if (next >= kKeyboardBufferEnd) next = kKeyboardBufferStart;
    if (next == bios.keyboard_head) return false;
    bios.keyboard_buffer[(bios.keyboard_tail - kKeyboardBufferStart) / 2] = key;
    bios.keyboard_tail = next;
    return true;
}

namespace {
bool keyboard_buffer_full() {
    const BiosData& bios = machine.bios;
    uint16_t next = static_cast<uint16_t>(bios.keyboard_tail + 2);
    if (next >= kKeyboardBufferEnd) next = kKeyboardBufferStart;
    return next == bios.keyboard_head;
}
}  // namespace

void pump_input(int wait_ms) {
    FrontEnd& source = front_end();
    if (wait_ms == 0 && !source.input_while_polling()) return;
    refresh_screen();
    for (int i = 0; i < kEventsPerPump; ++i) {
        if (keyboard_buffer_full()) return;  // the rest waits in the front end
        InputEvent event = machine.decoder.next(source, i == 0 ? wait_ms : 0, source.plain_bytes());
        switch (event.kind) {
            case InputEvent::kNothing:
                return;
            case InputEvent::kEnd:
                machine.input_ended = true;
                return;
            case InputEvent::kKey:
                machine.input_ended = false;
                deliver_key(event.key);
                if (!source.plain_bytes()) break;
                return;  // one key a wait on plain input: the rest is for later questions
            case InputEvent::kMouse:
                machine.input_ended = false;
                mouse_driver_report(event.mouse);
                break;
            case InputEvent::kIgnored:
                machine.input_ended = false;
                break;
        }
    }
}

void wait_for_input() {
    FrontEnd& source = front_end();
    pump_input(source.input_while_polling() ? kIdleWaitMs : -1);
}

bool keyboard_input_ended() {
    return machine.input_ended && machine.bios.keyboard_head == machine.bios.keyboard_tail;
}

// ---- The front end -----------------------------------------------------------------

void set_front_end(FrontEnd* front) {
    if (machine.screen_claims > 0) {
        front_end().give_back_screen();
        machine.screen_claims = 0;
    }
    machine.front_end = front;
    machine.decoder = KeyDecoder{};
    machine.input_ended = false;
    machine.shown_valid = false;
    reset_mouse_driver();
}

FrontEnd& front_end() {
    return machine.front_end ? *machine.front_end : plain_console();
}

// ---- The screen shown --------------------------------------------------------------

bool claim_screen() {
    if (machine.screen_claims > 0) {
        ++machine.screen_claims;
        return true;
    }
    if (!front_end().take_screen()) return false;
    machine.screen_claims = 1;
    machine.shown_valid = false;  // the whole screen goes out once
    refresh_screen();
    return true;
}

void release_screen() {
    if (machine.screen_claims == 0) return;
    if (--machine.screen_claims == 0) front_end().give_back_screen();
}

bool screen_shown() {
    return machine.screen_claims > 0;
}

void refresh_screen() {
    if (machine.screen_claims == 0) return;
    FrontEnd& display = front_end();
    bool changed = false;
    for (int row = 0; row < kScreenRows; ++row) {
        int column = 0;
        while (column < kScreenColumns) {
            int index = row * kScreenColumns + column;
            if (machine.shown_valid && video_cell(row, column) == machine.shown[index]) {
                ++column;
                continue;
            }
            // A span of changed cells.
            int start = column;
            std::array<uint16_t, kScreenColumns> span{};
            while (column < kScreenColumns) {
                int i = row * kScreenColumns + column;
                uint16_t cell = video_cell(row, column);
                if (machine.shown_valid && cell == machine.shown[i]) break;
                span[column - start] = cell;
                machine.shown[i] = cell;
                ++column;
            }
            display.write_cells(row, start, span.data(), column - start);
            changed = true;
        }
    }
    const BiosData& bios = machine.bios;
    if (!machine.shown_valid || bios.cursor_row != machine.shown_cursor_row ||
        bios.cursor_column != machine.shown_cursor_column ||
        bios.cursor_shape != machine.shown_cursor_shape) {
        int first_line = bios.cursor_shape >> 8 & 0x1F;
        bool visible = !(bios.cursor_shape & 0x2000) && bios.cursor_row < kScreenRows &&
                       bios.cursor_column < kScreenColumns;
        bool block = first_line == 0 && (bios.cursor_shape & 0x1F) >= 7;
        display.place_caret(bios.cursor_row, bios.cursor_column, visible, block);
        machine.shown_cursor_row = bios.cursor_row;
        machine.shown_cursor_column = bios.cursor_column;
        machine.shown_cursor_shape = bios.cursor_shape;
        changed = true;
    }
    machine.shown_valid = true;
    if (changed) display.flush();
}

void machine_pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void reset_machine() {
    if (machine.screen_claims > 0) front_end().give_back_screen();
    machine = Machine{};
    reset_mouse_driver();
    reset_console_stream();
}

}  // namespace zobrik
