// Transitional: goes when the file copy and the dates no longer call DOS
// services through a register block (the file system's own classes take
// their place).  The screen, the keyboard and the mouse never come here.
#pragma once

#include <cstdint>

namespace zobrik {

// Register block of soft_interrupt: twelve 16-bit words, each 8-bit register
// in a word of its own (value in the low byte).  `pointer` stands for DS:DX
// (a path, or the buffer of a read or write).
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

// Issues the DOS services (21h) with the registers of `in` and stores the
// registers after it in `out` (zeroed first).  Returns 0, or AX when the
// service set the carry flag (99 when AX is 0); any other number fails.
int16_t soft_interrupt(int number, const RegBlock& in, RegBlock& out);

// The DOS services (dos_services.cpp): reads `in`, fills `out`, returns the carry flag.
bool dos_service(const RegBlock& in, RegBlock& out);

// No critical-error vector exists any more: device errors go to the
// policy the file system and the streams are given.  A call of vector 24h
// therefore answers "fail the call" (AL = 3).
void call_interrupt_vector(int number, RegBlock& registers);

}  // namespace zobrik
