// Text-mode file streams.
//
// Reading works as a DOS text-mode stream does: a carriage return followed by
// a line feed is delivered as one "\n", a Ctrl-Z (0x1A) ends the input, and
// any other byte passes unchanged.  Writing turns each "\n" into the line end
// chosen for the file (LF, or CR LF for files whose first line ended so).
//
// A NUL byte in the input marks the file as not text: the stream notes it so
// that the caller can leave such a file exactly as it was.
//
// Errors are reported through the return values and error_number(), which
// holds the errno of the failed call.  Device errors (read-only file system,
// I/O error, missing medium) are first put to the stream's device-error
// policy, which may have the operation repeated; an operation whose policy
// answered "Exit program" fails with ECANCELED.
#pragma once

#include <cstddef>
#include <string>

#include "platform/device_errors.h"

namespace zobrik {

enum class LineEnd { Lf, CrLf };

class TextStream {
  public:
    explicit TextStream(DeviceErrorPolicy& policy = failing_device_policy()) : policy_(&policy) {}
    ~TextStream();
    TextStream(const TextStream&) = delete;
    TextStream& operator=(const TextStream&) = delete;

    // Opens an existing file for reading; links are not followed.  False on
    // failure, with error_number() set.
    bool open_read(const std::string& path);
    // Creates (or truncates) a file for writing with the given permission
    // bits; an existing link in its place is not followed.
    bool open_write(const std::string& path, unsigned mode);
    bool is_open() const { return fd_ >= 0; }

    // Reads one line, as fgets does: up to and including the next "\n", but
    // at most max_chars characters.  Returns false when nothing was read,
    // either at the end (at_end()) or on an error (failed()).
    bool get_line(std::string& line, std::size_t max_chars);
    // True once a read has run into the end of the text.
    bool at_end() const { return eof_; }
    bool failed() const { return error_ != 0; }
    int error_number() const { return error_; }
    // True once a NUL byte has been read.
    bool saw_nul() const { return saw_nul_; }
    // The line end of the first line read (LF when it had none).
    LineEnd first_line_end() const { return first_line_end_; }

    void set_line_end(LineEnd line_end) { line_end_ = line_end; }
    LineEnd line_end() const { return line_end_; }
    // Writes text, turning "\n" into the stream's line end.  False on error.
    bool write(const char* text, std::size_t length);
    bool write(const std::string& text) { return write(text.data(), text.size()); }
    // Writes one line that ends in its only "\n".
    bool write_line(const std::string& line);

    // Closes the stream.  For a written stream the buffer is flushed first and,
    // with sync, the data is forced to the disk.  False when any of that
    // failed (the file is closed in every case).
    bool close(bool sync = false);

    const std::string& path() const { return path_; }

    // The policy asked on device errors from now on.
    void use_device_policy(DeviceErrorPolicy& policy) { policy_ = &policy; }

  private:
    bool fill_buffer();
    void note_line_end(bool crlf);
    bool flush_buffer();
    // True when the failed call is to be repeated; otherwise `error_number`
    // is what the call fails with.
    bool retry_after(int& error_number, bool writing);

    static constexpr std::size_t kBufferSize = 64 * 1024;

    DeviceErrorPolicy* policy_;
    int fd_ = -1;
    bool writing_ = false;
    std::string path_;
    std::string buffer_;        // bytes read and not yet delivered, or output not yet written
    std::size_t position_ = 0;  // next unread byte (reading)
    std::size_t filled_ = 0;    // bytes in the buffer
    bool eof_ = false;
    bool source_ended_ = false;  // read() returned 0 or a Ctrl-Z was seen
    int error_ = 0;
    bool saw_nul_ = false;
    bool first_line_seen_ = false;
    LineEnd first_line_end_ = LineEnd::Lf;
    LineEnd line_end_ = LineEnd::Lf;
};

}  // namespace zobrik
