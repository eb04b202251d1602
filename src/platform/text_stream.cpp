/*
 * Reads and writes text files through one buffer, turning CR LF into "\n" on the way in and "\n"
 * into the chosen line end on the way out. A stream is open for reading or for writing, and both
 * directions share the buffer and its two counters. Failed system calls pass through one decision
 * point that says whether to try again. An error that is not retried stays in error_ and stops
 * further reading and writing until the next open. Written text may sit in the buffer until the
 * stream is closed, so only the result of close tells whether it all went out.
 */
#include "platform/text_stream.h"

#include "platform/byte_scan.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace zobrik {

namespace {
constexpr char kCtrlZ = 0x1A;
}  // namespace

// Closing here still flushes pending output, but the result is lost; a caller that needs it calls
// close first.
TextStream::~TextStream() {
    if (fd_ >= 0) close();
}

// EINTR is retried without asking, and an error that is no device error fails at once. For the
// rest the policy decides; its ExitProgram answer rewrites error_number to ECANCELED, which the
// callers then store in error_.
bool TextStream::retry_after(int& error_number, bool writing) {
    if (error_number == EINTR) return true;
    if (!is_device_error(error_number)) return false;
    switch (policy_->on_device_error(error_number, writing, path_)) {
        case DeviceAnswer::Retry:
            return true;
        case DeviceAnswer::Fail:
            return false;
        case DeviceAnswer::ExitProgram:
            error_number = ECANCELED;
            return false;
    }
    return false;
}

bool TextStream::open_read(const std::string& path) {
    if (fd_ >= 0) close();
    path_ = path;
    error_ = 0;
    eof_ = source_ended_ = saw_nul_ = first_line_seen_ = false;
    first_line_end_ = LineEnd::Lf;
    position_ = filled_ = 0;
    writing_ = false;
    for (;;) {
        // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link.
        fd_ = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd_ >= 0) break;
        int err = errno;
        if (!retry_after(err, false)) {
            error_ = err;
            return false;
        }
    }
    buffer_.resize(kBufferSize);
    return true;
}

bool TextStream::open_write(const std::string& path, unsigned mode) {
    if (fd_ >= 0) close();
    path_ = path;
    error_ = 0;
    position_ = filled_ = 0;
    writing_ = true;
    for (;;) {
        // O_TRUNC empties an existing file at once, even if nothing is written afterwards.
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                     static_cast<mode_t>(mode));
        if (fd_ >= 0) break;
        int err = errno;
        if (!retry_after(err, true)) {
            error_ = err;
            return false;
        }
    }
    buffer_.resize(kBufferSize);
    return true;
}

// True means at least one byte is ready. False means the end or a failure, and error_ tells which.
// With "ab", Ctrl-Z, "cd" in the block, filled_ becomes 2 and no later call reads again.
bool TextStream::fill_buffer() {
    position_ = filled_ = 0;
    while (!source_ended_) {
        ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
        if (got < 0) {
            int err = errno;
            if (retry_after(err, false)) continue;
            error_ = err;
            return false;
        }
        std::size_t length = static_cast<std::size_t>(got);
        if (got == 0) {
            source_ended_ = true;
        } else if (const void* stop = std::memchr(buffer_.data(), kCtrlZ, length)) {
            // A Ctrl-Z ends the text: nothing after it is ever delivered.
            length = static_cast<std::size_t>(static_cast<const char*>(stop) - buffer_.data());
            source_ended_ = true;
        }
        // Runs after the cut at Ctrl-Z, so a NUL behind it does not count.
        if (!saw_nul_ && std::memchr(buffer_.data(), '\0', length)) saw_nul_ = true;
        filled_ = length;
        if (filled_ > 0) return true;
    }
    return false;
}

// Only the first line end of the file decides; a file without one keeps the Lf set by open_read.
void TextStream::note_line_end(bool crlf) {
    if (first_line_seen_) return;
    first_line_seen_ = true;
    first_line_end_ = crlf ? LineEnd::CrLf : LineEnd::Lf;
}

// A last line without "\n" is still returned as true, with eof_ already set. After a read error
// the part collected so far is returned too, and the next call gives false.
bool TextStream::get_line(std::string& line, std::size_t max_chars) {
    // CR LF pairs become "\n" here, line by line; the limit counts the
    // characters as delivered.
    line.clear();
    if (fd_ < 0 || writing_ || error_ != 0) return false;
    while (line.size() < max_chars) {
        if (position_ >= filled_ && !fill_buffer()) {
            if (error_ == 0) eof_ = true;
            return !line.empty();
        }
        const char* start = buffer_.data() + position_;
        const std::size_t available = filled_ - position_;
        const std::size_t room = max_chars - line.size();
        // One byte more than the room: a CR LF there is one character.
        const std::size_t scan = available < room + 1 ? available : room + 1;
        const char* newline = find_byte(start, start + scan, '\n');
        if (newline < start + scan) {
            const std::size_t k = static_cast<std::size_t>(newline - start);
            if (k > 0 && start[k - 1] == '\r') {
                line.append(start, k - 1);
                line.push_back('\n');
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
            // A lone "\n" in the extra byte does not fit: "abc\n" with room for 3 gives "abc", and
            // the "\n" is left for the next call.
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
        // Needed when the block ended right at that CR, so the scan above could not see the next
        // byte.
        if (position_ >= filled_ && !fill_buffer()) {
            if (error_ == 0) eof_ = true;
            return true;
        }
        if (buffer_[position_] == '\n') {
            line.back() = '\n';
            ++position_;
            note_line_end(true);
        }
    }
    return true;
}

// A short write only advances done, so a retry goes on from the first unwritten byte and sends
// nothing twice.
bool TextStream::flush_buffer() {
    std::size_t done = 0;
    while (done < filled_) {
        ssize_t put = ::write(fd_, buffer_.data() + done, filled_ - done);
        if (put > 0) {
            done += static_cast<std::size_t>(put);
            continue;
        }
        // A write of 0 bytes sets no errno, so it is given one that retry_after can judge.
        int err = put == 0 ? ENOSPC : errno;
        if (!retry_after(err, true)) {
            error_ = err;
            // Drop what could not be written so that a later close does not
            // try again and report a second failure.
            filled_ = 0;
            return false;
        }
    }
    filled_ = 0;
    return true;
}

bool TextStream::write(const char* text, std::size_t length) {
    if (fd_ < 0 || !writing_ || error_ != 0) return false;
    while (length > 0) {
        // Two free bytes are the least that holds a CR LF. With 8 bytes and 6 filled, room is 1
        // and a "\n" fills the buffer exactly; with 7 filled it is flushed first.
        if (filled_ + 2 > buffer_.size() && !flush_buffer()) return false;
        std::size_t room = buffer_.size() - filled_ - 1;  // room for a CR of a pair
        std::size_t chunk = length < room ? length : room;
        if (line_end_ == LineEnd::Lf) {
            std::memcpy(buffer_.data() + filled_, text, chunk);
            filled_ += chunk;
            text += chunk;
            length -= chunk;
            continue;
        }
        const char* found = find_byte(text, text + chunk, '\n');
        const char* newline = found < text + chunk ? found : nullptr;
        std::size_t plain = newline ? static_cast<std::size_t>(newline - text) : chunk;
        std::memcpy(buffer_.data() + filled_, text, plain);
        filled_ += plain;
        text += plain;
        length -= plain;
        if (newline) {
            buffer_[filled_++] = '\r';
            buffer_[filled_++] = '\n';
            ++text;
            --length;
        }
    }
    return true;
}

// A quick path for a line that ends in "\n" and fits the buffer; others go through write. The body
// is copied unsearched, so in CrLf mode an inner "\n" would get no CR. For "abc\n" body is 3 and
// need 5, counting a CR even in Lf mode.
bool TextStream::write_line(const std::string& line) {
    const std::size_t body = !line.empty() && line.back() == '\n' ? line.size() - 1 : line.size();
    const std::size_t need = body + 2;
    if (fd_ < 0 || !writing_ || error_ != 0 || need > buffer_.size() || body == line.size())
        return write(line);
    if (filled_ + need > buffer_.size() && !flush_buffer()) return false;
    std::memcpy(buffer_.data() + filled_, line.data(), body);
    filled_ += body;
    if (line_end_ == LineEnd::CrLf) buffer_[filled_++] = '\r';
    buffer_[filled_++] = '\n';
    return true;
}

bool TextStream::close(bool sync) {
    // Closing again is harmless and repeats whether an error is on record.
    if (fd_ < 0) return error_ == 0;
    bool ok = error_ == 0;
    if (writing_) {
        if (ok && filled_ > 0) ok = flush_buffer();
        if (ok && sync) {
            while (::fsync(fd_) != 0) {
                int err = errno;
                if (!retry_after(err, true)) {
                    error_ = err;
                    ok = false;
                    break;
                }
            }
        }
    }
    // A failure here counts only for a written file, and never replaces an earlier error.
    if (::close(fd_) != 0 && ok && writing_) {
        error_ = errno;
        ok = false;
    }
    fd_ = -1;
    buffer_.clear();
    buffer_.shrink_to_fit();
    filled_ = position_ = 0;
    return ok;
}

}  // namespace zobrik
