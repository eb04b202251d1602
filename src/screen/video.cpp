#include "screen/video.h"

#include <chrono>

namespace zobrik {

namespace {

uint8_t active_page() {
    return bios_data().active_page;
}

RegBlock video_call(uint8_t function) {
    RegBlock in;
    in.ah = function;
    in.bh = active_page();
    return in;
}

// The CRT status port: bit 0 is a horizontal retrace (or display off), bit 3
// a vertical retrace.
uint16_t crt_status_port() {
    return static_cast<uint16_t>(bios_data().crt_port + 6);
}

void wait_for_retrace(uint8_t bit) {
    uint16_t port = crt_status_port();
    while (port_in(port) & bit) {
    }
    while (!(port_in(port) & bit)) {
    }
}

bool monochrome_adapter() {
    return (bios_data().equipment_word & 0x30) == 0x30;
}

// Cells at once, where the adapter shows no snow.
bool copy_at_once() {
    if (monochrome_adapter()) return true;
    uint8_t ega = bios_data().ega_info;
    if (ega != 0 && !(ega & 0x08)) return true;
    return bios_data().video_mode > 3;
}

// The number of whole cells from `offset` that lie in the video memory.
int cells_within(int16_t count, uint16_t offset) {
    if (count <= 0 || offset >= kVideoBytes - 1) return 0;
    int room = (kVideoBytes - offset) / 2;
    return count < room ? count : room;
}

// Copies cells between the video memory and a buffer; on a colour graphics
// adapter in a text mode, only during retraces: up to 240 cells in one
// vertical retrace, then up to 94 byte by byte in horizontal retraces.
template <typename CopyCell>
void copy_cells(int count, CopyCell copy_cell) {
    if (copy_at_once()) {
        for (int i = 0; i < count; ++i)
            copy_cell(i);
        return;
    }
    int done = 0;
    while (done < count) {
        if (count - done > 94) {
            wait_for_retrace(0x08);
            int block = count - done < 240 ? count - done : 240;
            for (int i = 0; i < block; ++i)
                copy_cell(done + i);
            done += block;
        }
        int slow = count - done < 94 ? count - done : 94;
        for (int i = 0; i < slow; ++i) {
            wait_for_retrace(0x01);
            copy_cell(done + i);
        }
        done += slow;
    }
}

}  // namespace

uint8_t make_attribute(int16_t foreground, int16_t background) {
    int attribute = (background * 16) & 0x70;
    if (foreground >= 16)
        attribute += ((foreground - 16) & 0x0F) | 0x80;
    else
        attribute += foreground & 0x0F;
    return static_cast<uint8_t>(attribute);
}

void write_cells(int16_t count, uint8_t character, int16_t foreground, int16_t background) {
    RegBlock in = video_call(0x09), out;
    in.al = character;
    in.bl = make_attribute(foreground, background);
    in.set_cx(static_cast<uint16_t>(count));
    soft_interrupt(0x10, in, out);
}

void write_chars(int16_t count, uint8_t character) {
    RegBlock in = video_call(0x0A), out;
    in.al = character;
    in.set_cx(static_cast<uint16_t>(count));
    soft_interrupt(0x10, in, out);
}

void write_cell(uint8_t character, int16_t foreground, int16_t background) {
    write_cells(1, character, foreground, background);
}

void put_cell(uint8_t character, int16_t foreground, int16_t background) {
    write_cell(character, foreground, background);
    int16_t row = 0, column = 0;
    get_cursor(row, column);
    set_cursor(row, static_cast<int16_t>(column + 1));
}

void put_string(const char* text, int16_t foreground, int16_t background) {
    for (; *text; ++text)
        put_cell(static_cast<uint8_t>(*text), foreground, background);
}

void teletype(uint8_t character, int16_t colour) {
    RegBlock in = video_call(0x0E), out;
    in.al = character;
    in.bl = static_cast<uint16_t>(colour & 0xFF);
    soft_interrupt(0x10, in, out);
}

void set_cursor(int16_t row, int16_t column) {
    RegBlock in = video_call(0x02), out;
    in.dh = static_cast<uint16_t>(row & 0xFF);
    in.dl = static_cast<uint16_t>(column & 0xFF);
    soft_interrupt(0x10, in, out);
}

void get_cursor(int16_t& row, int16_t& column) {
    RegBlock in = video_call(0x03), out;
    soft_interrupt(0x10, in, out);
    row = static_cast<int16_t>(out.dh);
    column = static_cast<int16_t>(out.dl);
}

void get_video_mode(int16_t& mode, int16_t& columns, int16_t& page) {
    RegBlock in = video_call(0x0F), out;
    soft_interrupt(0x10, in, out);
    mode = static_cast<int16_t>(out.al);
    columns = static_cast<int16_t>(out.ah);
    page = static_cast<int16_t>(out.bh);
}

int16_t scroll_area(int16_t lines, int16_t foreground, int16_t background, int16_t top,
                    int16_t left, int16_t bottom, int16_t right, int16_t direction) {
    int16_t mode = 0, columns = 0, page = 0;
    get_video_mode(mode, columns, page);
    if (left > columns || right > columns) return -1;
    if (lines < 0 || lines > bottom - top + 1) return -1;
    if (top < 0 || left < 0 || bottom > screen_last_row) return -1;
    if (bottom < top || right < left || right < 0) return -1;
    if (top == bottom && lines > 1) return -1;
    RegBlock in = video_call(direction == 0 ? 0x06 : 0x07), out;
    in.al = static_cast<uint16_t>(lines);
    in.bh = make_attribute(foreground, background);
    in.ch = static_cast<uint16_t>(top);
    in.cl = static_cast<uint16_t>(left);
    in.dh = static_cast<uint16_t>(bottom);
    in.dl = static_cast<uint16_t>(right);
    soft_interrupt(0x10, in, out);
    return 0;
}

int16_t fill_attributes(int16_t top, int16_t left, int16_t bottom, int16_t right,
                        int16_t foreground, int16_t background) {
    if (left < 0 || left > 79 || top < 0 || top > screen_last_row) return -1;
    int rows = bottom - top + 1, columns = right - left + 1;
    if (rows < 1 || rows > screen_last_row + 1 || columns < 1 || columns > 80) return -1;
    // The last cell must lie on the screen as well: the two tests above
    // alone would let a rectangle run on past the last row or column.
    if (right > 79 || bottom > screen_last_row) return -1;
    uint8_t attribute = make_attribute(foreground, background);
    uint8_t* video = video_memory();
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            wait_for_retrace(0x01);
            video[row * 160 + column * 2 + 1] = attribute;
        }
    }
    return 0;
}

void read_screen_cells(int16_t count, uint16_t offset, uint16_t* buffer) {
    const uint8_t* video = video_memory();
    copy_cells(cells_within(count, offset), [&](int i) {
        buffer[i] = static_cast<uint16_t>(video[offset + 2 * i] | video[offset + 2 * i + 1] << 8);
    });
}

void write_screen_cells(int16_t count, uint16_t offset, const uint16_t* buffer) {
    uint8_t* video = video_memory();
    copy_cells(cells_within(count, offset), [&](int i) {
        video[offset + 2 * i] = static_cast<uint8_t>(buffer[i] & 0xFF);
        video[offset + 2 * i + 1] = static_cast<uint8_t>(buffer[i] >> 8);
    });
}

namespace {
void speaker(uint16_t divisor) {
    port_out(0x61, static_cast<uint8_t>(port_in(0x61) & ~3));
    port_out(0x43, 0xB6);
    if (divisor != 0) {
        port_out(0x42, static_cast<uint8_t>(divisor & 0xFF));
        port_out(0x42, static_cast<uint8_t>(divisor >> 8));
        port_out(0x61, static_cast<uint8_t>(port_in(0x61) | 3));
    }
}
}  // namespace

void tone(int16_t frequency, int16_t ticks) {
    refresh_screen();  // what the sound is about is on the screen first
    if (frequency != 0) {
        long divisor = 1193180L / frequency;
        if (divisor > 0xFFFF || divisor < 0) divisor = 0xFFFF;
        speaker(static_cast<uint16_t>(divisor));
    }
    if (ticks != 0) {
        // A clock that stands still (a test's fixed clock) must not hold the
        // program up for ever: the wait also ends after twice its length.
        auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(110 * ticks);
        uint32_t last = read_timer_ticks();
        int changes = 0;
        while (changes < ticks && std::chrono::steady_clock::now() < give_up) {
            machine_pause(1);
            uint32_t now = read_timer_ticks();
            if (now != last) {
                ++changes;
                last = now;
            }
        }
    }
    speaker(0);
}

int16_t dos_get_time(int16_t& hours, int16_t& minutes, int16_t& seconds, int16_t& hundredths) {
    RegBlock in, out;
    in.ah = 0x2C;
    int16_t result = soft_interrupt(0x21, in, out);
    if (result != 0) {
        hours = minutes = seconds = hundredths = 0;
        return result;
    }
    hours = static_cast<int16_t>(out.ch);
    minutes = static_cast<int16_t>(out.cl);
    seconds = static_cast<int16_t>(out.dh);
    hundredths = static_cast<int16_t>(out.dl);
    return 0;
}

}  // namespace zobrik
