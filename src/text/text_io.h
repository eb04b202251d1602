// The engine's reader and writer, over an open file (any FileHandle: a file
// opened by name, a pipe, standard input) or over memory.
//
// Reading works as a DOS text-mode stream does: a carriage return followed
// by a line feed is delivered as one "\n", a Ctrl-Z (0x1A) ends the input,
// and any other byte passes unchanged.  A NUL byte, or anything but Ctrl-Z
// bytes after the first Ctrl-Z, marks the input as not text.  Writing turns
// each "\n" into the line end chosen for the text (LF, or CR LF for a text
// whose first line ended so).
//
// Errors are errno values; the handle has already offered a device error to
// its policy.  After the first error nothing more is read or written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_handle.h"
#include "platform/short_copy.h"

namespace zobrik {

enum class LineEnding { Lf, CrLf };

class TextReader {
  public:
    explicit TextReader(FileHandle& file);
    explicit TextReader(std::string_view text);  // the text must outlive the reader
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    // Reads one line, as fgets does: up to and including the next "\n", but
    // at most max_chars characters.  False when nothing was read, at the end
    // (at_end()) or on an error (error() != 0).
    bool get_line(std::string& line, std::size_t max_chars);
    // The next line where it lies, when the block is the reader's own (a
    // file, not the caller's memory) and holds all of it, its "\n"
    // included, within max_chars: a CR LF pair already one "\n", written
    // over the CR.  The line may be changed in place and lasts until the
    // block is read again (a get_line that runs out of it).  nullptr, with
    // nothing taken, where get_line must be asked.  `tab` tells whether the
    // line holds a tab.
    char* line_in_block(std::size_t max_chars, std::size_t& length, bool& tab);
    // True once a read has run into the end of the text.
    bool at_end() const { return eof_; }
    int error() const { return error_; }
    // True once a block holding a NUL byte has been read, or a Ctrl-Z that
    // anything but more Ctrl-Z bytes follows: either way the input is no text.
    bool saw_nul() const { return saw_nul_; }
    // True once a block holding a byte past ASCII has been read.
    bool saw_high_byte() const { return saw_high_byte_; }
    // The line end of the first line read (LF when it had none).
    LineEnding first_line_end() const { return first_line_end_; }

  private:
    bool fill_buffer();
    bool only_ctrl_z_follows(const char* rest, std::size_t length);
    void note_line_end(bool crlf);
    // Where the first line end at or after position_ is, as an offset from
    // it, within `scan` bytes (`scan` if none is).
    std::size_t marked_line_end(std::size_t scan) const;

    // Bytes are taken in blocks of this size from either source, so that a
    // NUL is seen at the same line whatever the source.
    static constexpr std::size_t kBlockSize = 64 * 1024;

    FileHandle* file_ = nullptr;
    std::string_view memory_;  // the rest of the text, when reading memory
    std::unique_ptr<char[]> buffer_;  // the block read from the file
    const char* block_ = nullptr;
    // The line ends of a block read from the file, a bit a byte, and
    // whether the block holds a tab.
    std::unique_ptr<uint64_t[]> line_ends_;
    bool block_has_tab_ = false;
    std::size_t position_ = 0;  // next unread byte of the block
    std::size_t filled_ = 0;    // bytes in the block
    bool eof_ = false;
    bool source_ended_ = false;  // the source is exhausted or a Ctrl-Z was seen
    int error_ = 0;
    bool saw_nul_ = false;
    bool saw_high_byte_ = false;
    bool first_line_seen_ = false;
    LineEnding first_line_end_ = LineEnding::Lf;
};

class TextWriter {
  public:
    explicit TextWriter(FileHandle& file);
    explicit TextWriter(std::string& text);  // appends to `text`
    ~TextWriter() = default;
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    void set_line_end(LineEnding line_end) { line_end_ = line_end; }
    LineEnding line_end() const { return line_end_; }
    // Writes text, turning "\n" into the line end.  False on an error.
    bool write(std::string_view text);
    // Writes one line that ends in its only "\n".
    bool write_line(std::string_view line) {
        if (!line.empty() && line.back() == '\n') {
            const std::size_t body = line.size() - 1;
            if (char* to = reserve_line(body)) {
                copy_exact(to, line.data(), body);
                commit_line(body);
                return true;
            }
        }
        return write_line_slowly(line);
    }
    // Room at the buffer's end for a line of `size` bytes and its line end,
    // for the caller to fill and hand over with commit_line(size); nullptr,
    // with nothing reserved, where write_line must be asked (memory, an
    // error, a line longer than the buffer).  Nothing else may be written
    // between the two.
    char* reserve_line(std::size_t size) {
        if (size + 2 <= room_) return buffer_.get() + filled_;
        return reserve_after_flush(size);
    }
    // Adds the line end to the `size` bytes written at reserve_line's room.
    void commit_line(std::size_t size) {
        char* end = buffer_.get() + filled_ + size;
        if (line_end_ == LineEnding::CrLf) *end++ = '\r';
        *end++ = '\n';
        const std::size_t taken = static_cast<std::size_t>(end - (buffer_.get() + filled_));
        filled_ += taken;
        room_ -= taken;
    }
    // Writes bytes as they stand: text already in this writer's line ends.
    bool write_bytes(std::string_view bytes);
    // Hands everything buffered to the file.  0 or the errno.
    int flush();
    int error() const { return error_; }

  private:
    bool flush_buffer();
    // Hands bytes to the file; an error is kept, and ends the writing.
    bool write_to_file(const char* data, std::size_t size);
    bool write_line_slowly(std::string_view line);
    char* reserve_after_flush(std::size_t size);

    static constexpr std::size_t kBufferSize = 64 * 1024;

    FileHandle* file_ = nullptr;
    std::string* memory_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    std::size_t filled_ = 0;
    // Free bytes after filled_; none over memory or after an error, so
    // that reserve_line's one comparison sends both the slow way.
    std::size_t room_ = 0;
    int error_ = 0;
    LineEnding line_end_ = LineEnding::Lf;
};

}  // namespace zobrik
