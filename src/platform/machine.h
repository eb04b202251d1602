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

#include "platform/key_decoder.h"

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

// The zero flag as the last interrupt service left it.  Only interrupt 16h
// function 01h reports through it (set: no key is waiting).
bool zero_flag();
void set_zero_flag(bool set);

// ---- Memory ----------------------------------------------------------------
//
// The text screen of 25 rows and 80 columns.  Page 0 of the video memory
// holds one 16-bit cell per screen cell, row after row: the character byte
// (code page 437), then the attribute byte.  Reads and writes that would
// reach beyond it are cut off at its end.
inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenCells = kScreenRows * kScreenColumns;
inline constexpr int kVideoBytes = kScreenCells * 2;

uint8_t* video_memory();  // kVideoBytes bytes
// The cell at (row, column): character | attribute << 8; 0 off the screen.
uint16_t video_cell(int row, int column);

// The BIOS data area (segment 0040h) as far as the program reads it.
// Keyboard buffer pointers are offsets from 0040h, as on the PC: the buffer's
// 16 slots lie at 1Eh to 3Dh; head is the next key to read, tail the next
// free slot; the buffer is empty when they are equal and full when tail is
// one slot behind head, so it holds 15 keys.
struct BiosData {
    uint16_t equipment_word = 0x0020;   // 10h: bits 4-5 = 10b, 80 x 25 colour
    uint8_t shift_state = 0;            // 17h: kShiftCtrl and the others
    uint16_t keyboard_head = 0x1E;      // 1Ah
    uint16_t keyboard_tail = 0x1E;      // 1Ch
    uint16_t keyboard_buffer[16] = {};  // 1Eh
    uint8_t video_mode = 3;             // 49h: 80 x 25 text in colour
    uint16_t video_columns = 80;        // 4Ah
    uint8_t cursor_column = 0;          // 50h (page 0)
    uint8_t cursor_row = 0;             // 51h
    uint16_t cursor_shape = 0x0607;     // 60h: first scan line high, last low; bit 13 hides it
    uint8_t active_page = 0;            // 62h
    uint16_t crt_port = 0x3D4;          // 63h: status port is this + 6
    uint32_t timer_ticks = 0;           // 6Ch: kept current by read_timer_ticks()
    uint8_t ega_info = 0x60;            // 87h: an EGA or VGA is the active adapter
};
inline constexpr uint16_t kKeyboardBufferStart = 0x1E;
inline constexpr uint16_t kKeyboardBufferEnd = 0x3E;

BiosData& bios_data();

// The BIOS tick count since midnight (about 18.2 a second), from the
// machine's clock (platform/clock.h); also stored in bios_data().
uint32_t read_timer_ticks();

// ---- Ports -----------------------------------------------------------------
//
// 60h: the make code of the key being delivered.  61h: bits 0 and 1 switch
// the speaker (a bell on the front end).  42h, 43h: timer channel 2.  The CRT
// status port (CRT base + 6) alternates between a retrace (bits 0 and 3 set)
// and display time at every read, so every wait for either ends at once.
uint8_t port_in(uint16_t port);
void port_out(uint16_t port, uint8_t value);

// ---- Interrupt vector table --------------------------------------------------
//
// The hooked vectors 09h (keyboard), 1Bh (Ctrl-Break), 23h (Ctrl-C) and
// 24h (critical error) hold plain functions; a handler reads and writes the
// registers of the interrupt.  Keys reach the machine by a call of vector 09h,
// whose first handler is the BIOS's, storing the key in the keyboard buffer.
// Vector 24h is called with AH = the error flags and DI = the DOS error code
// and answers in AL: 0 ignore, 1 retry, 2 end the program, 3 fail the call.
using InterruptHandler = void (*)(RegBlock& registers);

InterruptHandler get_interrupt_vector(int number);  // null for the others
void set_interrupt_vector(int number, InterruptHandler handler);
// Issues a hooked interrupt; an empty vector does nothing.
void call_interrupt_vector(int number, RegBlock& registers);
// A byte of the vector table (0000:0000h on): non-zero where a vector is set;
// the vector of 33h is set when a mouse driver is loaded.
uint8_t vector_table_byte(int offset);

// ---- Keyboard and mouse input ----------------------------------------------

// Delivers a keystroke: its make code to port 60h, its shift keys held in
// the shift state, then vector 09h.
void deliver_key(const KeyStroke& key);
// A keystroke as the keyboard translates it with the shift state that the
// BIOS finds (used by the BIOS's own handler).
uint16_t translated_key(uint8_t shift_state);

// Takes input from the front end into the keyboard buffer and the mouse
// driver, waiting at most `wait_ms` for the first byte (0: only look).
void pump_input(int wait_ms);
// Waits a little for input, as the processor halts until the next interrupt;
// used by the routines that wait for a key.
void wait_for_input();
// True when no key is waiting and none will ever come (the input has ended).
bool keyboard_input_ended();

// Stores a key in the BIOS keyboard buffer; false when it is full.
bool keyboard_buffer_put(uint16_t key);

// ---- The screen shown ------------------------------------------------------
//
// The video memory is shown full-screen while it is claimed (every open box
// holds a claim).  claim_screen fails when the front end cannot show it: then
// no box may open.  Outside full-screen, text written at the cursor reaches
// the front end as plain text.
bool claim_screen();
void release_screen();
bool screen_shown();
// Sends the changed cells and the cursor to the front end while shown.
void refresh_screen();

// Sleeps a little (a wait loop's pause, so that it does not spin).
void machine_pause(int milliseconds);

// Puts the whole machine back to its state at power-on: blank screen in
// light grey on black, cursor at the top left, empty keyboard buffer, the
// BIOS's own vectors, no mouse, the plain console.
void reset_machine();

}  // namespace zobrik
