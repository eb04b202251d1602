/*
 * Wraps DOS interrupt 21h file calls, and runs a directory search through one repeated call. Each
 * DOS wrapper puts the function number in AH and its arguments in a fresh RegBlock, then returns
 * the interrupt's result, where 0 means success. A search keeps its progress in the caller's
 * FindState, and a negative size there means not started.
 */
#include "files/file_services.h"

#include "platform/machine_dos.h"

namespace zobrik {

void reset_find(FindState& state) {
    state.size = -1;
}

// To change the pattern midway, call reset_find first: with size 0 or more, pattern and mask are
// ignored.
int find_entry(const char* pattern, uint8_t mask, FindState& state) {
    if (state.size < 0) return find_first(pattern, mask, state);
    return find_next(state);
}

namespace {
int call_dos(RegBlock& in, RegBlock& out) {
    return soft_interrupt(0x21, in, out);
}
}  // namespace

int dos_open_file(const char* path, int access_mode, int& handle) {
    // A mode outside 0 to 3 gives -1 without a DOS call, and handle keeps its old value, as after
    // a failed open.
    if (access_mode < 0 || access_mode > 3) return -1;
    RegBlock in, out;
    in.ah = 0x3D;
    in.al = static_cast<uint16_t>(access_mode);
    in.pointer = const_cast<char*>(path);
    const int result = call_dos(in, out);
    if (result == 0) handle = out.ax();
    return result;
}

int dos_create_file(const char* path, uint16_t attributes, int& handle) {
    RegBlock in, out;
    in.ah = 0x3C;
    in.set_cx(attributes);
    in.pointer = const_cast<char*>(path);
    const int result = call_dos(in, out);
    if (result == 0) handle = out.ax();
    return result;
}

int dos_close_file(int handle) {
    RegBlock in, out;
    in.ah = 0x3E;
    in.set_bx(static_cast<uint16_t>(handle));
    return call_dos(in, out);
}

int dos_read_file(int handle, void* buffer, uint16_t count, uint16_t& got) {
    RegBlock in, out;
    in.ah = 0x3F;
    in.set_bx(static_cast<uint16_t>(handle));
    in.set_cx(count);
    in.pointer = buffer;
    const int result = call_dos(in, out);
    // A failed read counts as 0 bytes, so got never takes whatever AX holds after an error.
    got = result == 0 ? out.ax() : 0;
    return result;
}

int dos_write_file(int handle, const void* buffer, uint16_t count, uint16_t& put) {
    RegBlock in, out;
    in.ah = 0x40;
    in.set_bx(static_cast<uint16_t>(handle));
    in.set_cx(count);
    in.pointer = const_cast<void*>(buffer);
    const int result = call_dos(in, out);
    put = result == 0 ? out.ax() : 0;
    return result;
}

int dos_get_file_time(int handle, uint16_t& date, uint16_t& time) {
    RegBlock in, out;
    in.ah = 0x57;
    in.al = 0;
    in.set_bx(static_cast<uint16_t>(handle));
    const int result = call_dos(in, out);
    // Unlike the byte counts, date and time keep the caller's values on failure.
    if (result == 0) {
        date = out.dx();
        time = out.cx();
    }
    return result;
}

int dos_set_file_time(int handle, uint16_t date, uint16_t time) {
    RegBlock in, out;
    in.ah = 0x57;
    in.al = 1;
    in.set_bx(static_cast<uint16_t>(handle));
    in.set_dx(date);
    in.set_cx(time);
    return call_dos(in, out);
}

int dos_commit_file(int handle) {
    RegBlock in, out;
    in.ah = 0x68;
    in.set_bx(static_cast<uint16_t>(handle));
    return call_dos(in, out);
}

}  // namespace zobrik
