// Interrupt 10h video services, over the machine's video memory.
//
// Outside full-screen, what is written at the cursor also reaches the
// console as plain text: the console stream follows the cursor, filling a gap
// on its row from the video memory and turning carriage returns, line feeds
// and backspaces into the same moves of the terminal's (or the log's) text.
#include <string>

#include "platform/cp437.h"
#include "platform/front_end.h"
#include "platform/machine.h"
#include "platform/machine_internal.h"

namespace zobrik {

namespace {

// Where the console's text stands, in screen cells.
struct ConsoleStream {
    int row = 0;
    int column = 0;
};

constinit ConsoleStream stream;

bool console_active() {
    return !screen_shown();
}

void put_glyph(std::string& out, uint8_t character) {
    if (character < 0x20 || character == 0x7F)
        append_utf8(out, kCp437ToUnicode[character]);
    else
        out += static_cast<char>(character);
}

void send(const std::string& text) {
    if (!text.empty()) front_end().write_text(text.data(), text.size());
}

// Brings the stream to (row, column) for a write there.
void stream_reach(int row, int column, std::string& out) {
    if (row == stream.row && column < stream.column) {
        out.append(static_cast<size_t>(stream.column - column), '\b');
    } else if (row >= stream.row) {
        int from = stream.column;
        if (row > stream.row) {
            out.append(static_cast<size_t>(row - stream.row), '\n');
            from = 0;
        }
        for (int c = from; c < column && c < kScreenColumns; ++c)
            put_glyph(out, static_cast<uint8_t>(video_cell(row, c) & 0xFF));
    }
    // A row above the stream cannot be reached in plain text: the stream takes it.
    stream.row = row;
    stream.column = column;
}

void clamp_stream() {
    if (stream.row >= kScreenRows) stream.row = kScreenRows - 1;
}

int cursor_row() {
    return bios_data().cursor_row;
}
int cursor_column() {
    return bios_data().cursor_column;
}

// Writes `count` cells from the cursor on (they run on into the following
// rows, as in the PC's memory), ending at the end of the screen.
void write_at_cursor(uint8_t character, int attribute, int count) {
    int start = cursor_row() * kScreenColumns + cursor_column();
    uint8_t* video = video_memory();
    for (int i = 0; i < count && start + i < kScreenCells; ++i) {
        video[(start + i) * 2] = character;
        if (attribute >= 0) video[(start + i) * 2 + 1] = static_cast<uint8_t>(attribute);
    }
    if (!console_active() || start >= kScreenCells || count <= 0) return;
    int row = start / kScreenColumns, column = start % kScreenColumns;
    std::string out;
    stream_reach(row, column, out);
    int shown = count < kScreenColumns - column ? count : kScreenColumns - column;
    for (int i = 0; i < shown; ++i)
        put_glyph(out, character);
    stream.column = column + shown;
    send(out);
}

// Moves rows start+1..end of the rectangle up into start..end-1 (or down),
// `lines` times, blanking what comes in with the attribute.
void scroll(int lines, uint8_t attribute, int top, int left, int bottom, int right, bool up) {
    if (right >= kScreenColumns) right = kScreenColumns - 1;
    if (bottom >= kScreenRows) bottom = kScreenRows - 1;
    if (top > bottom || left > right) return;
    int height = bottom - top + 1;
    if (lines == 0 || lines > height) lines = height;
    uint8_t* video = video_memory();
    auto copy_row = [&](int to, int from) {
        for (int c = left; c <= right; ++c) {
            video[(to * kScreenColumns + c) * 2] = video[(from * kScreenColumns + c) * 2];
            video[(to * kScreenColumns + c) * 2 + 1] = video[(from * kScreenColumns + c) * 2 + 1];
        }
    };
    auto blank_row = [&](int row) {
        for (int c = left; c <= right; ++c) {
            video[(row * kScreenColumns + c) * 2] = ' ';
            video[(row * kScreenColumns + c) * 2 + 1] = attribute;
        }
    };
    if (up) {
        for (int r = top; r + lines <= bottom; ++r)
            copy_row(r, r + lines);
        for (int r = bottom - lines + 1; r <= bottom; ++r)
            blank_row(r);
    } else {
        for (int r = bottom; r - lines >= top; --r)
            copy_row(r, r - lines);
        for (int r = top; r < top + lines; ++r)
            blank_row(r);
    }
}

// The teletype: the character at the cursor, or the move of a control code;
// scrolls the whole screen when a line feed leaves the bottom row.
void teletype(uint8_t character, bool to_console) {
    BiosData& bios = bios_data();
    int row = bios.cursor_row < kScreenRows ? bios.cursor_row : kScreenRows - 1;
    int column = bios.cursor_column < kScreenColumns ? bios.cursor_column : kScreenColumns - 1;
    std::string out;
    switch (character) {
        case 0x07:
            front_end().bell();
            return;
        case 0x08:
            if (column > 0) --column;
            if (to_console && stream.row == row && stream.column > column) {
                out += '\b';
                stream.column = column;
            }
            break;
        case 0x0D:
            column = 0;
            if (to_console) {
                if (stream.row == row && stream.column > 0) out += '\r';
                if (stream.row < row) out.append(static_cast<size_t>(row - stream.row), '\n');
                stream.row = row;
                stream.column = 0;
            }
            break;
        case 0x0A:
            if (to_console) {
                int feeds = row - stream.row + 1;
                out.append(static_cast<size_t>(feeds > 1 ? feeds : 1), '\n');
                stream.row = row + 1;
                stream.column = 0;
            }
            if (row == kScreenRows - 1) {
                uint8_t attribute = static_cast<uint8_t>(video_cell(row, column) >> 8);
                scroll(1, attribute, 0, 0, kScreenRows - 1, kScreenColumns - 1, true);
            } else {
                ++row;
            }
            break;
        default: {
            int offset = (row * kScreenColumns + column) * 2;
            video_memory()[offset] = character;
            if (to_console) {
                stream_reach(row, column, out);
                put_glyph(out, character);
                stream.column = column + 1;
            }
            if (++column == kScreenColumns) {
                column = 0;
                if (row == kScreenRows - 1) {
                    uint8_t attribute = static_cast<uint8_t>(video_cell(row, 0) >> 8);
                    scroll(1, attribute, 0, 0, kScreenRows - 1, kScreenColumns - 1, true);
                } else {
                    ++row;
                }
            }
            break;
        }
    }
    bios.cursor_row = static_cast<uint8_t>(row);
    bios.cursor_column = static_cast<uint8_t>(column);
    clamp_stream();
    send(out);
}

}  // namespace

namespace {

// The cursor movements that the progress line writes to erase a name (up
// rows, right columns, clear to the end of the screen) act on the mirror as
// on the terminal; other escape sequences are left out of it.
struct MirrorEscape {
    int state = 0;  // 0 none; 1 after Esc; 2 inside "Esc ["
    int number = 0;
};
constinit MirrorEscape mirror_escape;

// True when the byte belonged to an escape sequence.
bool mirror_escape_byte(uint8_t byte) {
    BiosData& bios = bios_data();
    MirrorEscape& e = mirror_escape;
    if (e.state == 0) {
        if (byte != 0x1B) return false;
        e = MirrorEscape{1, 0};
        return true;
    }
    if (e.state == 1) {
        e.state = byte == '[' ? 2 : 0;
        return true;
    }
    if (byte >= '0' && byte <= '9') {
        e.number = e.number * 10 + (byte - '0');
        if (e.number > 1000) e.number = 1000;
        return true;
    }
    if (byte < 0x40 || byte > 0x7E) return true;  // parameters and the like
    const int count = e.number > 0 ? e.number : 1;
    if (byte == 'A') {
        bios.cursor_row =
            static_cast<uint8_t>(bios.cursor_row > count ? bios.cursor_row - count : 0);
    } else if (byte == 'C') {
        const int column = bios.cursor_column + count;
        bios.cursor_column =
            static_cast<uint8_t>(column < kScreenColumns ? column : kScreenColumns - 1);
    } else if (byte == 'J' && e.number == 0) {
        uint8_t* video = video_memory();
        for (int i = bios.cursor_row * kScreenColumns + bios.cursor_column; i < kScreenCells; ++i) {
            video[i * 2] = ' ';
            video[i * 2 + 1] = 0x07;
        }
    }
    e.state = 0;
    return true;
}

}  // namespace

void reset_console_stream() {
    stream = ConsoleStream{};
    mirror_escape = MirrorEscape{};
}

void mirror_output_byte(uint8_t byte) {
    // The bytes themselves reach the terminal: only the video memory and the
    // cursor follow them.  A newline of C is a carriage return and a line
    // feed, and a tab runs to the next multiple of 8, as on the DOS console.
    if (mirror_escape_byte(byte)) {
        stream.row = bios_data().cursor_row;
        stream.column = bios_data().cursor_column;
        return;
    }
    if (byte == '\n') {
        teletype(0x0D, false);
        teletype(0x0A, false);
    } else if (byte == '\t') {
        do
            teletype(' ', false);
        while (bios_data().cursor_column % 8 != 0);
    } else if (byte != 0x07) {
        teletype(byte, false);
    }
    stream.row = bios_data().cursor_row;
    stream.column = bios_data().cursor_column;
}

// Functions: 01h cursor shape, 02h set the cursor, 03h read it, 06h and 07h
// scroll up and down, 09h character and attribute, 0Ah character only, 0Eh
// teletype, 0Fh video mode.  Only page 0 exists; writes to others are lost.
bool video_service(const RegBlock& in, RegBlock& out) {
    BiosData& bios = bios_data();
    bool page_zero = (in.bh & 0xFF) == 0;
    switch (in.ah) {
        case 0x01:
            bios.cursor_shape = in.cx();
            break;
        case 0x02:
            if (page_zero) {
                bios.cursor_row = static_cast<uint8_t>(in.dh);
                bios.cursor_column = static_cast<uint8_t>(in.dl);
            }
            break;
        case 0x03:
            out.dh = bios.cursor_row;
            out.dl = bios.cursor_column;
            out.set_cx(bios.cursor_shape);
            break;
        case 0x06:
        case 0x07:
            scroll(in.al & 0xFF, static_cast<uint8_t>(in.bh), in.ch & 0xFF, in.cl & 0xFF,
                   in.dh & 0xFF, in.dl & 0xFF, in.ah == 0x06);
            break;
        case 0x09:
            if (page_zero) write_at_cursor(static_cast<uint8_t>(in.al), in.bl & 0xFF, in.cx());
            break;
        case 0x0A:
            if (page_zero) write_at_cursor(static_cast<uint8_t>(in.al), -1, in.cx());
            break;
        case 0x0E:
            teletype(static_cast<uint8_t>(in.al), console_active());
            break;
        case 0x0F:
            out.al = bios.video_mode;
            out.ah = static_cast<uint16_t>(bios.video_columns & 0xFF);
            out.bh = bios.active_page;
            break;
        default:
            out.set_ax(1);
            return true;
    }
    return false;
}

}  // namespace zobrik
