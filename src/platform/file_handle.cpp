/*
 * Wraps a file descriptor in reads, writes and syncs that repeat after EINTR and put device errors
 * to a policy before giving up. Opening has its own loop because no object exists yet; later calls
 * share retry(), which also turns the error into ECANCELED when the answer is to end the run.
 * Writes to an owned file add up to a step, at which a background sync is requested, and close()
 * finishes that sync before it gives up the descriptor.
 */
#include "platform/file_handle.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/background_sync.h"

namespace zobrik {

namespace {

// How much of a file is written between two steps of its way to the disk.
constexpr int64_t kWritebackStep = int64_t{8} << 20;

// Opens `path` with `flags`, asking the policy about device errors.
int open_with_policy(const std::string& path, int flags, unsigned mode, bool writing,
                     DeviceErrorPolicy& policy, int& error) {
    for (;;) {
        // O_NOFOLLOW refuses a link only as the last part of the path; links in earlier parts are
        // still followed. The refusal is ELOOP, no device error, so it returns without a question.
        const int fd =
            ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
        if (fd >= 0) {
            error = 0;
            return fd;
        }
        error = errno;
        if (error == EINTR) continue;
        if (!is_device_error(error)) return -1;
        switch (policy.on_device_error(error, writing, path)) {
            case DeviceAnswer::Retry:
                continue;
            case DeviceAnswer::ExitProgram:
                error = ECANCELED;
                return -1;
            case DeviceAnswer::Fail:
                return -1;
        }
    }
}

}  // namespace

PosixFile::PosixFile(int fd, std::string path, DeviceErrorPolicy& policy, bool owned)
    : fd_(fd), path_(std::move(path)), policy_(policy), owned_(owned) {}

PosixFile::~PosixFile() {
    // The result is dropped here: a caller that must know whether the data arrived has to call
    // close() itself first.
    close();
}

std::unique_ptr<PosixFile> PosixFile::open_read(const std::string& path, DeviceErrorPolicy& policy,
                                                int& error) {
    const int fd = open_with_policy(path, O_RDONLY, 0, false, policy, error);
    if (fd < 0) return nullptr;
    return std::make_unique<PosixFile>(fd, path, policy);
}

std::unique_ptr<PosixFile> PosixFile::open_write(const std::string& path, unsigned mode,
                                                 DeviceErrorPolicy& policy, int& error) {
    // The mode counts only when the file is created, and the umask still cuts it; an existing file
    // keeps its permissions and loses its contents.
    const int fd = open_with_policy(path, O_WRONLY | O_CREAT | O_TRUNC, mode, true, policy, error);
    if (fd < 0) return nullptr;
    return std::make_unique<PosixFile>(fd, path, policy);
}

// `error` goes both ways: the caller passes the errno in and, on false, returns what is left in
// it, which may now be ECANCELED.
bool PosixFile::retry(int& error, bool writing) {
    if (error == EINTR) return true;
    if (!is_device_error(error)) return false;
    switch (policy_.on_device_error(error, writing, path_)) {
        case DeviceAnswer::Retry:
            return true;
        case DeviceAnswer::ExitProgram:
            error = ECANCELED;
            return false;
        case DeviceAnswer::Fail:
            return false;
    }
    return false;
}

IoCount PosixFile::read(char* buffer, std::size_t size) {
    if (fd_ < 0) return {0, EBADF};
    for (;;) {
        // A short read is passed on as it is, so fewer bytes than asked for do not mean the end;
        // only 0 bytes do.
        const ssize_t got = ::read(fd_, buffer, size);
        if (got >= 0) return {static_cast<std::size_t>(got), 0};
        int error = errno;
        if (!retry(error, false)) return {0, error};
    }
}

IoCount PosixFile::write(const char* data, std::size_t size) {
    if (fd_ < 0) return {0, EBADF};
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = ::write(fd_, data + done, size - done);
        if (put > 0) {
            done += static_cast<std::size_t>(put);
            continue;
        }
        // A write that returns 0 sets no errno, so an old value could be read here; ENOSPC stands
        // in and ends the loop, as it is no device error.
        int error = put == 0 ? ENOSPC : errno;
        if (!retry(error, true)) return {done, error};
    }
    // A big file of ours goes to the disk step by step while the rest is
    // made, so that forcing it there at the end of its set finds little left
    // to do.
    written_ += static_cast<int64_t>(done);
    unstarted_ += static_cast<int64_t>(done);
    // The count restarts at 0, not at the remainder: 128 writes of 64 KiB reach the 8 MiB step
    // once, and so does a single write of 20 MiB.
    if (unstarted_ >= kWritebackStep) {
        unstarted_ = 0;
        if (owned_) {
            if (!background_sync_)
                background_sync_ = std::make_unique<BackgroundSync>(
                    [fd = fd_] { return ::fdatasync(fd) == 0 ? 0 : errno; });
            background_sync_->request();
        }
    }
    return {done, 0};
}

void PosixFile::start_writeback() {
    if (fd_ < 0) return;
    (void)::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
    unstarted_ = 0;
}

int PosixFile::sync() {
    if (fd_ < 0) return EBADF;
    for (;;) {
        if (::fdatasync(fd_) == 0) return 0;
        int error = errno;
        // Pipes and terminals have nothing to force to a disk.
        if (error == EINVAL || error == EROFS) return 0;
        if (!retry(error, true)) return error;
    }
}

int PosixFile::close() {
    if (fd_ < 0) return 0;
    // The descriptor stays open until the file's own sync is done with it.
    const int sync_error = background_sync_ ? background_sync_->finish() : 0;
    background_sync_.reset();
    const int fd = fd_;
    // Cleared before the descriptor is released, so that a second close(), or the destructor after
    // it, returns at the first test.
    fd_ = -1;
    if (!owned_) return 0;
    // A close interrupted by a signal has still released the descriptor.
    if (::close(fd) != 0 && errno != EINTR) return errno;
    return sync_error;
}

std::unique_ptr<PosixFile> PosixFile::standard_input(DeviceErrorPolicy& policy) {
    return std::make_unique<PosixFile>(STDIN_FILENO, "-", policy, false);
}

std::unique_ptr<PosixFile> PosixFile::standard_output(DeviceErrorPolicy& policy) {
    return std::make_unique<PosixFile>(STDOUT_FILENO, "-", policy, false);
}

// Text read before an error stays appended, so on failure `text` may hold part of the file.
int read_to_end(FileHandle& file, std::string& text) {
    char block[64 * 1024];
    for (;;) {
        const IoCount got = file.read(block, sizeof block);
        if (got.error != 0) return got.error;
        if (got.bytes == 0) return 0;
        text.append(block, got.bytes);
    }
}

int write_all(FileHandle& file, std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const IoCount put = file.write(text.data() + done, text.size() - done);
        done += put.bytes;
        if (put.error != 0) return put.error;
    }
    return 0;
}

}  // namespace zobrik
