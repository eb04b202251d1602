#include "dialogs/break_hooks.h"

#include "screen/keyboard.h"
#include "windows/mouse_pointer.h"
#include "windows/shadows.h"
#include "windows/timing.h"

namespace zobrik {

std::atomic<int16_t> break_requested{0};
int16_t break_check_enabled = 1;
void (*break_dialog)() = nullptr;

namespace {

// The key now being handled is the C key with Ctrl down.
bool ctrl_c_seen = false;

struct SavedVectors {
    bool saved = false;
    InterruptHandler keyboard = nullptr;
    InterruptHandler ctrl_break = nullptr;
    InterruptHandler ctrl_c = nullptr;
} saved_vectors;

constexpr uint8_t kScanC = 0x2E;

// Ctrl-Break (1Bh) and Ctrl-C (23h): nothing happens.
void ignore_break(RegBlock&) {}

}  // namespace

void keyboard_hook(RegBlock& registers) {
    BiosData& bios = bios_data();
    uint8_t scan = port_in(0x60);
    uint16_t slot = 0;
    if ((bios.shift_state & kShiftCtrl) && scan == kScanC) {
        ctrl_c_seen = true;
        break_requested = 1;
        // The slot that the BIOS is about to fill.
        slot = static_cast<uint16_t>((bios.keyboard_tail - kKeyboardBufferStart) / 2);
        // Without Ctrl the BIOS stores the plain letter c.
        bios.shift_state = static_cast<uint8_t>(bios.shift_state & ~kShiftCtrl);
    } else {
        ctrl_c_seen = false;
    }
    if (saved_vectors.keyboard) saved_vectors.keyboard(registers);
    if (ctrl_c_seen) {
        bios.shift_state = static_cast<uint8_t>(bios.shift_state | kShiftCtrl);
        bios.keyboard_buffer[slot] = 0x001F;  // character 31, scan code 0
    }
}

void install_break_hooks() {
    if (get_interrupt_vector(0x09) == keyboard_hook) {  // already in: keep the first saved vectors
        ctrl_c_seen = false;
        break_requested = 0;
        return;
    }
    saved_vectors.keyboard = get_interrupt_vector(0x09);
    saved_vectors.ctrl_break = get_interrupt_vector(0x1B);
    saved_vectors.ctrl_c = get_interrupt_vector(0x23);
    saved_vectors.saved = true;
    set_interrupt_vector(0x09, keyboard_hook);
    set_interrupt_vector(0x1B, ignore_break);
    set_interrupt_vector(0x23, ignore_break);
    ctrl_c_seen = false;
    break_requested = 0;
}

void restore_break_hooks() {
    if (!saved_vectors.saved) return;
    set_interrupt_vector(0x09, saved_vectors.keyboard);
    set_interrupt_vector(0x1B, saved_vectors.ctrl_break);
    set_interrupt_vector(0x23, saved_vectors.ctrl_c);
    saved_vectors = SavedVectors{};
}

void check_break() {
    if (break_requested == 0) return;
    if (break_check_enabled == 0) {
        break_requested = 0;  // a Ctrl+C struck while such a dialog runs is dropped
        return;
    }
    if (!break_dialog) return;
    enable_shadows(1, 6, 0, 0);
    bool pointer_hidden = false;
    if (mouse_present && pointer_level == 0) {
        hide_mouse_pointer();
        pointer_hidden = true;
    }
    break_dialog();
    if (pointer_hidden) {
        show_mouse_pointer();
        delay(0, 0, 0, 20);
    }
    enable_shadows(0, 0, 0, 0);
}

}  // namespace zobrik
