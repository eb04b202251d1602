// The error sound, and emptying the keyboard buffer.
#pragma once

namespace zobrik {

// A tone of 500 Hz for 4 timer ticks (about 0.22 seconds).
void beep();

// Reads and throws away every key waiting in the keyboard buffer.
void flush_keyboard();

}  // namespace zobrik
