// The small PC that the program runs on.
//
// The layers above were written for a PC under DOS: they issue software
// interrupts with a block of register values and read a few BIOS values.
// This file is the one door to that machine.  Each interrupt number that the
// program uses is served by its own service file in this directory, built
// over POSIX and the terminal; numbers the program never issues fail with the
// carry flag set.
#pragma once

#include <cstdint>

namespace zobrik {

// Register block of soft_interrupt: twelve 16-bit words, each 8-bit register
// in a word of its own (value in the low byte).  Far pointers of the PC are
// plain pointers here: `pointer` stands for DS:DX (a path, or the buffer of a
// read or write).
struct RegBlock {
    uint16_t ds = 0, es = 0, si = 0, di = 0;
    uint16_t ah = 0, al = 0, bh = 0, bl = 0, ch = 0, cl = 0, dh = 0, dl = 0;
    void* pointer = nullptr;

    uint16_t ax() const { return static_cast<uint16_t>((ah & 0xFF) << 8 | (al & 0xFF)); }
    uint16_t bx() const { return static_cast<uint16_t>((bh & 0xFF) << 8 | (bl & 0xFF)); }
    uint16_t cx() const { return static_cast<uint16_t>((ch & 0xFF) << 8 | (cl & 0xFF)); }
    uint16_t dx() const { return static_cast<uint16_t>((dh & 0xFF) << 8 | (dl & 0xFF)); }
    void set_ax(uint16_t v) { ah = v >> 8, al = v & 0xFF; }
    void set_bx(uint16_t v) { bh = v >> 8, bl = v & 0xFF; }
    void set_cx(uint16_t v) { ch = v >> 8, cl = v & 0xFF; }
    void set_dx(uint16_t v) { dh = v >> 8, dl = v & 0xFF; }
};

// Issues software interrupt `number` with the registers of `in` and stores
// the registers after it in `out` (zeroed first).  Returns 0, or AX when the
// service set the carry flag (99 when AX is 0).
int16_t soft_interrupt(int number, const RegBlock& in, RegBlock& out);

// One interrupt service: reads `in`, fills `out`, returns the carry flag.
using InterruptService = bool (*)(const RegBlock& in, RegBlock& out);

// The services, one per file (bios_video.cpp, bios_equipment.cpp,
// bios_keyboard.cpp, dos_services.cpp, mouse_driver.cpp).
bool video_service(const RegBlock& in, RegBlock& out);      // 10h
bool equipment_service(const RegBlock& in, RegBlock& out);  // 11h
bool keyboard_service(const RegBlock& in, RegBlock& out);   // 16h
bool dos_service(const RegBlock& in, RegBlock& out);        // 21h
bool mouse_service(const RegBlock& in, RegBlock& out);      // 33h

}  // namespace zobrik
