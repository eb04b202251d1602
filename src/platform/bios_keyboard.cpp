// Interrupt 16h keyboard services and the BIOS's keyboard interrupt (09h).
#include "platform/machine.h"
#include "platform/machine_internal.h"

namespace zobrik {

namespace {

bool buffer_empty() {
    return bios_data().keyboard_head == bios_data().keyboard_tail;
}

uint16_t buffer_peek() {
    const BiosData& bios = bios_data();
    return bios.keyboard_buffer[(bios.keyboard_head - kKeyboardBufferStart) / 2];
}

uint16_t buffer_take() {
    BiosData& bios = bios_data();
    uint16_t key = buffer_peek();
    bios.keyboard_head = static_cast<uint16_t>(bios.keyboard_head + 2);
    if (bios.keyboard_head >= kKeyboardBufferEnd) bios.keyboard_head = kKeyboardBufferStart;
    return key;
}

// The Esc key: what a read finds once the input has ended, so that nothing
// waits forever for a key that cannot come.
constexpr uint16_t kEscKey = 0x011B;

}  // namespace

void bios_keyboard_interrupt(RegBlock&) {
    uint8_t scan = port_in(0x60);
    uint8_t shift = bios_data().shift_state;
    if (scan == kScanBreak && (shift & kShiftCtrl)) {
        // Ctrl+Break: the buffer is emptied, the empty key stored, 1Bh issued.
        bios_data().keyboard_head = bios_data().keyboard_tail;
        keyboard_buffer_put(0x0000);
        RegBlock registers;
        call_interrupt_vector(0x1B, registers);
        return;
    }
    keyboard_buffer_put(translated_key(shift));  // a full buffer drops the key
}

// Functions: 00h read a key (waits), 01h is a key waiting (zero flag set when
// not; the key stays), 02h the shift state.
bool keyboard_service(const RegBlock& in, RegBlock& out) {
    set_zero_flag(false);
    switch (in.ah) {
        case 0x00: {
            while (buffer_empty()) {
                if (keyboard_input_ended()) {
                    out.set_ax(kEscKey);
                    return false;
                }
                wait_for_input();
            }
            out.set_ax(buffer_take());
            return false;
        }
        case 0x01:
            if (buffer_empty()) pump_input(0);
            if (buffer_empty()) {
                set_zero_flag(true);
                return false;
            }
            out.set_ax(buffer_peek());
            return false;
        case 0x02:
            out.al = bios_data().shift_state;
            return false;
        default:
            out.set_ax(1);
            return true;
    }
}

}  // namespace zobrik
