// Text at the cursor, and how it reaches the console outside full-screen.
//
// Outside full-screen, what is written at the cursor also reaches the
// console as plain text: the console stream follows the cursor, filling a gap
// on its row from the cells and turning carriage returns, line feeds and
// backspaces into the same moves of the terminal's (or the log's) text.
#include <string>

#include "platform/cp437.h"
#include "platform/front_end.h"
#include "platform/machine.h"

namespace zobrik {

namespace {

void put_glyph(std::string& out, uint8_t character) {
    if (character < 0x20 || character == 0x7F)
        append_utf8(out, kCp437ToUnicode[character]);
    else
        out += static_cast<char>(character);
}

}  // namespace

void Machine::send(const std::string& text) {
    if (!text.empty()) front_end_.write_text(text.data(), text.size());
}

// Brings the stream to (row, column) for a write there.
void Machine::stream_reach(int row, int column, std::string& out) {
    if (row == stream_row_ && column < stream_column_) {
        out.append(static_cast<std::size_t>(stream_column_ - column), '\b');
    } else if (row >= stream_row_) {
        int from = stream_column_;
        if (row > stream_row_) {
            out.append(static_cast<std::size_t>(row - stream_row_), '\n');
            from = 0;
        }
        for (int c = from; c < column && c < kScreenColumns; ++c)
            put_glyph(out, static_cast<uint8_t>(cell(row, c) & 0xFF));
    }
    // A row above the stream cannot be reached in plain text: the stream takes it.
    stream_row_ = row;
    stream_column_ = column;
}

void Machine::write_at_cursor(uint8_t character, int attribute, int count) {
    const int start = cursor_row_ * kScreenColumns + cursor_column_;
    for (int i = 0; i < count && start + i < kScreenCells; ++i) {
        const int index = start + i;
        const uint16_t old = cell_at(index);
        const uint16_t kept = attribute >= 0 ? static_cast<uint16_t>(attribute << 8) : old & 0xFF00;
        set_cell_at(index, static_cast<uint16_t>(kept | character));
    }
    if (screen_shown() || start >= kScreenCells || count <= 0) return;
    const int row = start / kScreenColumns, column = start % kScreenColumns;
    std::string out;
    stream_reach(row, column, out);
    const int shown = count < kScreenColumns - column ? count : kScreenColumns - column;
    for (int i = 0; i < shown; ++i)
        put_glyph(out, character);
    stream_column_ = column + shown;
    send(out);
}

void Machine::scroll(int lines, uint8_t attribute, int top, int left, int bottom, int right,
                     bool up) {
    if (right >= kScreenColumns) right = kScreenColumns - 1;
    if (bottom >= kScreenRows) bottom = kScreenRows - 1;
    if (top > bottom || left > right) return;
    const int height = bottom - top + 1;
    if (lines == 0 || lines > height) lines = height;
    auto copy_row = [&](int to, int from) {
        for (int c = left; c <= right; ++c)
            set_cell_at(to * kScreenColumns + c, cell_at(from * kScreenColumns + c));
    };
    auto blank_row = [&](int row) {
        for (int c = left; c <= right; ++c)
            set_cell_at(row * kScreenColumns + c, static_cast<uint16_t>(' ' | attribute << 8));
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

void Machine::teletype(uint8_t character) {
    teletype_to(character, !screen_shown());
}

// The character at the cursor, or the move of a control code; scrolls the
// whole screen when a line feed leaves the bottom row.
void Machine::teletype_to(uint8_t character, bool to_console) {
    int row = cursor_row_ < kScreenRows ? cursor_row_ : kScreenRows - 1;
    int column = cursor_column_ < kScreenColumns ? cursor_column_ : kScreenColumns - 1;
    std::string out;
    switch (character) {
        case 0x07:
            bell();
            return;
        case 0x08:
            if (column > 0) --column;
            if (to_console && stream_row_ == row && stream_column_ > column) {
                out += '\b';
                stream_column_ = column;
            }
            break;
        case 0x0D:
            column = 0;
            if (to_console) {
                if (stream_row_ == row && stream_column_ > 0) out += '\r';
                if (stream_row_ < row)
                    out.append(static_cast<std::size_t>(row - stream_row_), '\n');
                stream_row_ = row;
                stream_column_ = 0;
            }
            break;
        case 0x0A:
            if (to_console) {
                const int feeds = row - stream_row_ + 1;
                out.append(static_cast<std::size_t>(feeds > 1 ? feeds : 1), '\n');
                stream_row_ = row + 1;
                stream_column_ = 0;
            }
            if (row == kScreenRows - 1) {
                const auto attribute = static_cast<uint8_t>(cell(row, column) >> 8);
                scroll(1, attribute, 0, 0, kScreenRows - 1, kScreenColumns - 1, true);
            } else {
                ++row;
            }
            break;
        default: {
            const int index = row * kScreenColumns + column;
            set_cell_at(index, static_cast<uint16_t>((cell_at(index) & 0xFF00) | character));
            if (to_console) {
                stream_reach(row, column, out);
                put_glyph(out, character);
                stream_column_ = column + 1;
            }
            if (++column == kScreenColumns) {
                column = 0;
                if (row == kScreenRows - 1) {
                    const auto attribute = static_cast<uint8_t>(cell(row, 0) >> 8);
                    scroll(1, attribute, 0, 0, kScreenRows - 1, kScreenColumns - 1, true);
                } else {
                    ++row;
                }
            }
            break;
        }
    }
    cursor_row_ = static_cast<uint8_t>(row);
    cursor_column_ = static_cast<uint8_t>(column);
    if (stream_row_ >= kScreenRows) stream_row_ = kScreenRows - 1;
    send(out);
}

// The cursor movements that the progress line writes to erase a name (up
// rows, right columns, clear to the end of the screen) act on the cells as on
// the terminal; other escape sequences are left out.  True when the byte
// belonged to an escape sequence.
bool Machine::mirror_escape_byte(uint8_t byte) {
    if (escape_state_ == 0) {
        if (byte != 0x1B) return false;
        escape_state_ = 1;
        escape_number_ = 0;
        return true;
    }
    if (escape_state_ == 1) {
        escape_state_ = byte == '[' ? 2 : 0;
        return true;
    }
    if (byte >= '0' && byte <= '9') {
        escape_number_ = escape_number_ * 10 + (byte - '0');
        if (escape_number_ > 1000) escape_number_ = 1000;
        return true;
    }
    if (byte < 0x40 || byte > 0x7E) return true;  // parameters and the like
    const int count = escape_number_ > 0 ? escape_number_ : 1;
    if (byte == 'A') {
        cursor_row_ = static_cast<uint8_t>(cursor_row_ > count ? cursor_row_ - count : 0);
    } else if (byte == 'C') {
        const int column = cursor_column_ + count;
        cursor_column_ =
            static_cast<uint8_t>(column < kScreenColumns ? column : kScreenColumns - 1);
    } else if (byte == 'J' && escape_number_ == 0) {
        for (int i = cursor_row_ * kScreenColumns + cursor_column_; i < kScreenCells; ++i)
            set_cell_at(i, static_cast<uint16_t>(' ' | 0x07 << 8));  // light grey on black
    }
    escape_state_ = 0;
    return true;
}

// A UTF-8 character of the output (a file name) takes one cell, in its code
// page 437 form; bytes that are no UTF-8 are cells of their own, as they are.
// True when the byte was taken into a sequence.
bool Machine::mirror_utf8_byte(uint8_t byte) {
    const bool continuation = (byte & 0xC0) == 0x80;
    if (!utf8_bytes_.empty() && continuation) {
        utf8_bytes_ += static_cast<char>(byte);
        if (utf8_bytes_.size() < utf8_length_) return true;
        const std::string shown = cp437_from_utf8(utf8_bytes_);
        utf8_bytes_.clear();
        for (char c : shown)
            mirror_character(static_cast<uint8_t>(c));
        return true;
    }
    const std::string unfinished = std::move(utf8_bytes_);
    utf8_bytes_.clear();
    for (char c : unfinished)
        mirror_character(static_cast<uint8_t>(c));
    utf8_length_ = byte >= 0xC2 && byte <= 0xDF   ? 2
                   : byte >= 0xE0 && byte <= 0xEF ? 3
                   : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                  : 0;
    if (utf8_length_ == 0) return false;
    utf8_bytes_ += static_cast<char>(byte);
    return true;
}

void Machine::mirror_byte(uint8_t byte) {
    if (!mirror_utf8_byte(byte)) mirror_character(byte);
}

void Machine::mirror_character(uint8_t byte) {
    // The bytes themselves reach the terminal: only the cells and the cursor
    // follow them.  A newline of C is a carriage return and a line feed, and a
    // tab runs to the next multiple of 8, as on the DOS console.
    if (!mirror_escape_byte(byte)) {
        if (byte == '\n') {
            teletype_to(0x0D, false);
            teletype_to(0x0A, false);
        } else if (byte == '\t') {
            do
                teletype_to(' ', false);
            while (cursor_column_ % 8 != 0);
        } else if (byte != 0x07) {
            teletype_to(byte, false);
        }
    }
    stream_row_ = cursor_row_;
    stream_column_ = cursor_column_;
}

void Machine::mirror_output(std::string_view text) {
    for (char c : text)
        mirror_byte(static_cast<uint8_t>(c));
}

}  // namespace zobrik
