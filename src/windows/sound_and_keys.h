// The error sound, and emptying the keyboard buffer.
#pragma once

#include "windows/window_manager.h"

namespace zobrik {

// A tone of 500 Hz for 4 timer ticks (about 0.22 seconds), timed by the
// desk's clock.
void beep(Desk& desk);

// Reads and throws away every key waiting in the keyboard buffer.
void flush_keyboard(Desk& desk);

}  // namespace zobrik
