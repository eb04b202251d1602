#include "text/text_io.h"

#include <cstring>

#include "base/ascii.h"
#include "platform/byte_scan.h"

namespace zobrik {

TextReader::TextReader(FileHandle& file)
    : file_(&file),
      buffer_(new char[kBlockSize]),  // left unfilled: each read fills it
      line_ends_(new uint64_t[kBlockSize / 64]) {}

TextReader::TextReader(std::string_view text) : memory_(text) {}

bool TextReader::fill_buffer() {
    position_ = filled_ = 0;
    while (!source_ended_) {
        std::size_t length = 0;
        if (file_) {
            const IoCount got = file_->read(buffer_.get(), kBlockSize);
            if (got.error != 0) {
                error_ = got.error;
                return false;
            }
            block_ = buffer_.get();
            length = got.bytes;
        } else {
            block_ = memory_.data();
            length = memory_.size() < kBlockSize ? memory_.size() : kBlockSize;
            memory_.remove_prefix(length);
        }
        // A block of the reader's own has its line ends marked as it comes.
        BlockBytes bytes;
        if (file_) {
            bytes = mark_line_ends(block_, length, line_ends_.get());
        } else {
            bytes.nul = std::memchr(block_, '\0', length) != nullptr;
            bytes.ctrl_z = std::memchr(block_, kCtrlZ, length) != nullptr;
            bytes.high = find_high_byte_far(block_, block_ + length) != block_ + length;
        }
        block_has_tab_ = bytes.tab;
        if (bytes.high) saw_high_byte_ = true;
        if (length == 0) {
            source_ended_ = true;
        } else if (bytes.ctrl_z) {
            const void* const stop = std::memchr(block_, kCtrlZ, length);
            // A Ctrl-Z ends the text: nothing after it is ever delivered.
            const std::size_t text_length =
                static_cast<std::size_t>(static_cast<const char*>(stop) - block_);
            source_ended_ = true;
            if (!only_ctrl_z_follows(block_ + text_length, length - text_length)) saw_nul_ = true;
            if (error_ != 0) return false;
            length = text_length;
        }
        // A NUL past a Ctrl-Z is no text either, so the whole block's test
        // stands for the text's.
        if (bytes.nul) saw_nul_ = true;
        filled_ = length;
        if (filled_ > 0) return true;
    }
    return false;
}

bool TextReader::only_ctrl_z_follows(const char* rest, std::size_t length) {
    // A file that goes on after its end mark is no plain text (a picture's
    // record, a binary): it is to be left as it was, so its tail is read
    // now, before any line of this block is delivered.
    auto all_ctrl_z = [](const char* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            if (p[i] != kCtrlZ) return false;
        return true;
    };
    if (!all_ctrl_z(rest, length)) return false;
    if (!file_) return all_ctrl_z(memory_.data(), memory_.size());
    std::string tail(kBlockSize, '\0');
    for (;;) {
        const IoCount got = file_->read(tail.data(), tail.size());
        if (got.error != 0) {
            error_ = got.error;
            return false;
        }
        if (got.bytes == 0) return true;
        if (!all_ctrl_z(tail.data(), got.bytes)) return false;
    }
}

void TextReader::note_line_end(bool crlf) {
    if (first_line_seen_) return;
    first_line_seen_ = true;
    first_line_end_ = crlf ? LineEnding::CrLf : LineEnding::Lf;
}

char* TextReader::line_in_block(std::size_t max_chars, std::size_t& length, bool& tab) {
    if (!file_ || position_ >= filled_) return nullptr;
    char* const start = buffer_.get() + position_;
    const std::size_t available = filled_ - position_;
    // One byte more than the limit: a CR LF there is one character.
    const std::size_t scan = available < max_chars + 1 ? available : max_chars + 1;
    std::size_t k = scan;
    if (block_has_tab_) {
        k = static_cast<std::size_t>(find_line_end(start, start + scan, tab) - start);
    } else {
        tab = false;
        k = marked_line_end(scan);
    }
    if (k == scan) return nullptr;
    if (k > 0 && start[k - 1] == '\r') {
        start[k - 1] = '\n';
        length = k;
        note_line_end(true);
    } else {
        if (k + 1 > max_chars) return nullptr;  // cut at the limit
        length = k + 1;
        note_line_end(false);
    }
    position_ += k + 1;
    return start;
}

std::size_t TextReader::marked_line_end(std::size_t scan) const {
    const std::size_t limit = position_ + scan;
    std::size_t word = position_ / 64;
    uint64_t ends = line_ends_[word] & ~uint64_t{0} << (position_ % 64);
    while (ends == 0) {
        if (++word * 64 >= limit) return scan;
        ends = line_ends_[word];
    }
    const std::size_t k = word * 64 + static_cast<std::size_t>(__builtin_ctzll(ends)) - position_;
    return k < scan ? k : scan;
}

bool TextReader::get_line(std::string& line, std::size_t max_chars) {
    // CR LF pairs become "\n" here, line by line; the limit counts the
    // characters as delivered.
    line.clear();
    if (error_ != 0) return false;
    while (line.size() < max_chars) {
        if (position_ >= filled_ && !fill_buffer()) {
            if (error_ == 0) eof_ = true;
            return !line.empty();
        }
        const char* start = block_ + position_;
        const std::size_t available = filled_ - position_;
        const std::size_t room = max_chars - line.size();
        // One byte more than the room: a CR LF there is one character.
        const std::size_t scan = available < room + 1 ? available : room + 1;
        const char* newline = find_byte(start, start + scan, '\n');
        if (newline < start + scan) {
            const std::size_t k = static_cast<std::size_t>(newline - start);
            if (k > 0 && start[k - 1] == '\r') {
                line.append(start, k);  // its CR becomes the newline
                line.back() = '\n';
                position_ += k + 1;
                note_line_end(true);
                return true;
            }
            if (k == 0 && !line.empty() && line.back() == '\r') {
                // The CR of this pair ended the previous block.
                line.back() = '\n';
                position_ += 1;
                note_line_end(true);
                return true;
            }
            if (k + 1 <= room) {
                line.append(start, k + 1);
                position_ += k + 1;
                note_line_end(false);
                return true;
            }
        }
        const std::size_t take = available < room ? available : room;
        line.append(start, take);
        position_ += take;
    }
    // The line is full; a CR at its end still pairs with a LF that follows.
    if (line.back() == '\r') {
        if (position_ >= filled_ && !fill_buffer()) {
            if (error_ == 0) eof_ = true;
            return true;
        }
        if (block_[position_] == '\n') {
            line.back() = '\n';
            ++position_;
            note_line_end(true);
        }
    }
    return true;
}

TextWriter::TextWriter(FileHandle& file)
    : file_(&file), buffer_(new char[kBufferSize]), room_(kBufferSize) {}

TextWriter::TextWriter(std::string& text) : memory_(&text) {}

bool TextWriter::write_to_file(const char* data, std::size_t size) {
    const IoCount put = file_->write(data, size);
    if (put.error != 0) {
        error_ = put.error;
        room_ = 0;
        return false;
    }
    return true;
}

bool TextWriter::flush_buffer() {
    if (filled_ == 0) return true;
    // What could not be written is dropped, so that a later flush does not
    // try again and report a second failure.
    const std::size_t size = filled_;
    filled_ = 0;
    if (!write_to_file(buffer_.get(), size)) return false;
    room_ = kBufferSize;
    return true;
}

char* TextWriter::reserve_after_flush(std::size_t size) {
    if (error_ != 0 || memory_ || size + 2 > kBufferSize || !flush_buffer()) return nullptr;
    return buffer_.get();
}

bool TextWriter::write(std::string_view text) {
    if (error_ != 0) return false;
    if (memory_) {
        if (line_end_ == LineEnding::Lf) {
            memory_->append(text);
            return true;
        }
        for (char c : text) {
            if (c == '\n') memory_->push_back('\r');
            memory_->push_back(c);
        }
        return true;
    }
    const char* p = text.data();
    std::size_t length = text.size();
    while (length > 0) {
        if (filled_ + 2 > kBufferSize && !flush_buffer()) return false;
        const std::size_t room = kBufferSize - filled_ - 1;  // room for a CR of a pair
        const std::size_t chunk = length < room ? length : room;
        const std::size_t before = filled_;
        if (line_end_ == LineEnding::Lf) {
            std::memcpy(buffer_.get() + filled_, p, chunk);
            filled_ += chunk;
            p += chunk;
            length -= chunk;
        } else {
            const char* found = find_byte(p, p + chunk, '\n');
            const char* newline = found < p + chunk ? found : nullptr;
            const std::size_t plain = newline ? static_cast<std::size_t>(newline - p) : chunk;
            std::memcpy(buffer_.get() + filled_, p, plain);
            filled_ += plain;
            p += plain;
            length -= plain;
            if (newline) {
                buffer_[filled_++] = '\r';
                buffer_[filled_++] = '\n';
                ++p;
                --length;
            }
        }
        room_ -= filled_ - before;
    }
    return true;
}

bool TextWriter::write_line_slowly(std::string_view line) {
    const std::size_t body = !line.empty() && line.back() == '\n' ? line.size() - 1 : line.size();
    if (error_ != 0 || body == line.size() || !memory_) return write(line);
    memory_->append(line.data(), body);
    if (line_end_ == LineEnding::CrLf) memory_->push_back('\r');
    memory_->push_back('\n');
    return true;
}

bool TextWriter::write_bytes(std::string_view bytes) {
    if (error_ != 0) return false;
    if (memory_) {
        memory_->append(bytes);
        return true;
    }
    if (bytes.size() <= room_) {
        if (!bytes.empty()) std::memcpy(buffer_.get() + filled_, bytes.data(), bytes.size());
        filled_ += bytes.size();
        room_ -= bytes.size();
        return true;
    }
    return flush_buffer() && write_to_file(bytes.data(), bytes.size());
}

int TextWriter::flush() {
    if (error_ == 0 && file_) flush_buffer();
    return error_;
}

}  // namespace zobrik
