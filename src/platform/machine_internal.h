// What the parts of the machine share among themselves (not for the layers
// above, which go through machine.h and front_end.h).
#pragma once

#include <cstdint>

#include "platform/key_decoder.h"
#include "platform/machine.h"

namespace zobrik {

// The BIOS's keyboard interrupt handler, the first handler of vector 09h.
void bios_keyboard_interrupt(RegBlock& registers);

// The mouse driver: whether one is loaded, its power-on state, and a report
// from the front end.
bool mouse_driver_loaded();
void reset_mouse_driver();
void mouse_driver_report(const MouseReport& report);

// The console stream: where the plain text written outside full-screen
// stands, in screen cells.  Standard output mirrored into the video memory
// moves it along with the cursor, without sending anything again.
void reset_console_stream();
void mirror_output_byte(uint8_t byte);

}  // namespace zobrik
