// An open file: what the text streams read and write, whatever it is (a
// file opened by name, standard input or output, a pipe), and what the file
// system hands out, so that a test can give a handle that fails on purpose.
//
// Errors come back as errno values.  A device error is offered to the
// handle's DeviceErrorPolicy first, which may have the call repeated;
// EINTR always repeats it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/device_errors.h"

namespace zobrik {

// What a read or write did: the bytes moved, and 0 or the errno that
// stopped it.
struct IoCount {
    std::size_t bytes = 0;
    int error = 0;
};

class FileHandle {
  public:
    virtual ~FileHandle() = default;
    // Up to `size` bytes; 0 bytes and no error at the end.
    virtual IoCount read(char* buffer, std::size_t size) = 0;
    // All `size` bytes, unless an error stops it (a full disk is ENOSPC).
    virtual IoCount write(const char* data, std::size_t size) = 0;
    // Forces the data written so far to the disk.  0 or errno.
    virtual int sync() = 0;
    // Starts writing the data written so far to the disk and does not wait
    // for it: a later sync() then has less to wait for.  Makes nothing safe
    // by itself; failures are left to that sync().
    virtual void start_writeback() {}
    // Closes the handle (a second close does nothing).  0 or errno.
    virtual int close() = 0;
    // The path the handle was opened on, for messages ("" for none).
    virtual const std::string& path() const = 0;
};

// Reads the handle to its end, appending to `text`.  0 or the errno.
int read_to_end(FileHandle& file, std::string& text);

// Writes all of `text`.  0 or the errno.
int write_all(FileHandle& file, std::string_view text);

class BackgroundSync;

// A handle over a file descriptor.
class PosixFile final : public FileHandle {
  public:
    // Takes `fd`; closes it at the end unless `owned` is false (standard
    // input and output stay open).
    PosixFile(int fd, std::string path, DeviceErrorPolicy& policy, bool owned = true);
    ~PosixFile() override;
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;

    // Opens an existing file for reading; a link is not followed.  Null,
    // with `error` set, when it cannot be opened.
    static std::unique_ptr<PosixFile> open_read(const std::string& path, DeviceErrorPolicy& policy,
                                                int& error);
    // Creates a new file (or truncates one) for writing with the permission
    // bits; a link in its place is not followed.
    static std::unique_ptr<PosixFile> open_write(const std::string& path, unsigned mode,
                                                 DeviceErrorPolicy& policy, int& error);

    // The process's standard input and output (named "-"), left open.
    static std::unique_ptr<PosixFile> standard_input(DeviceErrorPolicy& policy);
    static std::unique_ptr<PosixFile> standard_output(DeviceErrorPolicy& policy);

    IoCount read(char* buffer, std::size_t size) override;
    IoCount write(const char* data, std::size_t size) override;
    int sync() override;
    void start_writeback() override;
    int close() override;
    const std::string& path() const override { return path_; }
    int descriptor() const { return fd_; }

  private:
    // True when the call that failed with `error` is to be made again.
    bool retry(int& error, bool writing);

    int fd_;
    std::string path_;
    DeviceErrorPolicy& policy_;
    bool owned_;
    // Bytes written, and of them those not yet handed to the disk.
    int64_t written_ = 0;
    int64_t unstarted_ = 0;
    // Forces a big file to the disk step by step while it is written; made
    // at the first step.
    std::unique_ptr<BackgroundSync> background_sync_;
};

}  // namespace zobrik
