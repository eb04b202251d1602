/*
 * Passes file calls on to the real file system, but can make the nth rename, write, sync, delete
 * or open for writing fail with a chosen error, or let the disk run full after a number of bytes.
 * A call that can fail asks its Fault first and, when that gives an error, never reaches the real
 * file system. Opened files are wrapped in handles that refer back to this object, so it must
 * outlive them. They share its counters, so the nth write is counted across all files. Successful
 * renames, deletes and opens for writing, among other steps, are reported to changed() in the
 * order they happen.
 */
#include "support/faulty_file_system.h"

#include <errno.h>

#include <algorithm>

namespace zobrik::test {

namespace {

// A handle of the real file system whose writes and syncs may fail.
class FaultyHandle final : public FileHandle {
  public:
    // Takes over the real handle, which must not be null: each method uses it without a check, and
    // both open methods return early when there is none.
    FaultyHandle(FaultyFileSystem& fs, std::unique_ptr<FileHandle> real)
        : fs_(fs), real_(std::move(real)) {}

    IoCount read(char* buffer, std::size_t size) override { return real_->read(buffer, size); }

    IoCount write(const char* data, std::size_t size) override {
        // Each retry asks the fault again and so counts as a further call. With nth 2 and not
        // sticky, the second write fails, and a retry is call 3 and goes through. A sticky fault
        // fails on each retry until the policy gives another answer.
        for (;;) {
            const int error = fs_.write_fault().next();
            if (error == 0) break;
            // As the real handles do: a device error is put to the policy.
            DeviceErrorPolicy* policy = fs_.device_policy();
            // Without a policy, or for an error that is not a device error, the caller gets the
            // error at once and no byte is written.
            if (!policy || !is_device_error(error)) return {0, error};
            const DeviceAnswer answer = policy->on_device_error(error, true, real_->path());
            if (answer == DeviceAnswer::Fail) return {0, error};
            if (answer == DeviceAnswer::ExitProgram) return {0, ECANCELED};
        }
        // Negative means no limit. Otherwise a write that does not fit is cut short as on a full
        // disk: with a limit of 10 and 8 bytes written, a write of 5 puts 2 and returns them with
        // ENOSPC.
        const int64_t room = fs_.room_left();
        if (room >= 0 && static_cast<int64_t>(size) > room) {
            IoCount partial = real_->write(data, static_cast<std::size_t>(room));
            fs_.count_written(static_cast<int64_t>(partial.bytes));
            fs_.changed("write " + real_->path());
            // An error from the real write is kept in preference to the simulated one.
            if (partial.error == 0) partial.error = ENOSPC;
            return partial;
        }
        const IoCount put = real_->write(data, size);
        // Counts the bytes that really went out, not the size asked for, so a short real write
        // uses up only its own share of the limit.
        fs_.count_written(static_cast<int64_t>(put.bytes));
        fs_.changed("write " + real_->path());
        return put;
    }

    int sync() override {
        // An injected failure returns before the real sync, and only a successful sync is reported
        // as a change.
        if (const int error = fs_.sync_fault().next(); error != 0) return error;
        const int result = real_->sync();
        if (result == 0) fs_.changed("sync " + real_->path());
        return result;
    }
    void start_writeback() override { real_->start_writeback(); }
    int close() override { return real_->close(); }
    const std::string& path() const override { return real_->path(); }

  private:
    FaultyFileSystem& fs_;
    std::unique_ptr<FileHandle> real_;
};

// Sets the count back to 0, so nth is counted from this moment and calls made before it do not
// matter.
void arm(FaultyFileSystem::Fault& fault, int nth, int error, bool sticky) {
    fault.calls = 0;
    fault.nth = nth;
    fault.error = error;
    fault.sticky = sticky;
}

}  // namespace

// Calls count from 1, and an nth of 0 or less never fails. With nth 3, calls 1 and 2 pass and call
// 3 fails; call 4 fails too only if the fault is sticky.
int FaultyFileSystem::Fault::next() {
    ++calls;
    if (nth <= 0) return 0;
    return calls == nth || (sticky && calls > nth) ? error : 0;
}

FaultyFileSystem::FaultyFileSystem() : real_(failing_device_policy()) {}

// Covers both rename methods with one count: after one plain rename, a rename without replacing is
// the second.
void FaultyFileSystem::fail_rename(int nth, int error, bool sticky) {
    arm(renames_, nth, error, sticky);
}
void FaultyFileSystem::fail_write(int nth, int error, bool sticky) {
    arm(writes_, nth, error, sticky);
}
// Counts the syncs of open files and of directories together.
void FaultyFileSystem::fail_sync(int nth, int error, bool sticky) {
    arm(syncs_, nth, error, sticky);
}
void FaultyFileSystem::fail_delete(int nth, int error, bool sticky) {
    arm(deletes_, nth, error, sticky);
}
void FaultyFileSystem::fail_open_write(int nth, int error, bool sticky) {
    arm(open_writes_, nth, error, sticky);
}
// Starts the byte count afresh, so earlier writes do not use up the room. 0 leaves no room for
// even one byte, and a negative value lifts the limit.
void FaultyFileSystem::fill_disk_after(int64_t bytes) {
    disk_limit_ = bytes;
    bytes_written_ = 0;
}

int64_t FaultyFileSystem::room_left() const {
    if (disk_limit_ < 0) return -1;
    // Held at 0 or above, because the write takes a negative result to mean that there is no
    // limit.
    return std::max<int64_t>(0, disk_limit_ - bytes_written_);
}

PathKind FaultyFileSystem::path_kind(const std::string& path, bool follow_links) {
    return real_.path_kind(path, follow_links);
}
int FaultyFileSystem::file_status(const std::string& path, FileStatus& status) {
    return real_.file_status(path, status);
}

int FaultyFileSystem::rename_file(const std::string& from, const std::string& to) {
    if (const int error = renames_.next(); error != 0) return error;
    const int result = real_.rename_file(from, to);
    // Reported only once it has succeeded, and in the same words for both kinds of rename.
    if (result == 0) changed("rename " + from + " " + to);
    return result;
}
int FaultyFileSystem::rename_file_no_replace(const std::string& from, const std::string& to) {
    if (const int error = renames_.next(); error != 0) return error;
    const int result = real_.rename_file_no_replace(from, to);
    if (result == 0) changed("rename " + from + " " + to);
    return result;
}
int FaultyFileSystem::delete_file(const std::string& path) {
    if (const int error = deletes_.next(); error != 0) return error;
    const int result = real_.delete_file(path);
    if (result == 0) changed("delete " + path);
    return result;
}

// From here to set_modified_time the calls go straight through: they cannot be made to fail and
// are not reported to changed().
int FaultyFileSystem::make_directory(const std::string& path, unsigned mode) {
    return real_.make_directory(path, mode);
}
int FaultyFileSystem::remove_directory(const std::string& path) {
    return real_.remove_directory(path);
}
int FaultyFileSystem::make_private_directory(const std::string& prefix, std::string& made) {
    return real_.make_private_directory(prefix, made);
}
int FaultyFileSystem::make_unique_file(const std::string& prefix, std::string& made) {
    return real_.make_unique_file(prefix, made);
}
int FaultyFileSystem::change_directory(const std::string& path) {
    return real_.change_directory(path);
}
int FaultyFileSystem::enter_subdirectory(const std::string& name) {
    return real_.enter_subdirectory(name);
}
std::string FaultyFileSystem::current_directory() {
    return real_.current_directory();
}
int FaultyFileSystem::get_attributes(const std::string& path, uint8_t& attributes) {
    return real_.get_attributes(path, attributes);
}
int FaultyFileSystem::set_attributes(const std::string& path, uint8_t attributes) {
    return real_.set_attributes(path, attributes);
}
int FaultyFileSystem::set_permissions(const std::string& path, unsigned permissions) {
    return real_.set_permissions(path, permissions);
}
void FaultyFileSystem::set_ownership(const std::string& path, unsigned owner, unsigned group) {
    real_.set_ownership(path, owner, group);
}
int FaultyFileSystem::set_modified_time(const std::string& path, FileTime time) {
    return real_.set_modified_time(path, time);
}
int FaultyFileSystem::sync_directory(const std::string& path) {
    // Takes its turn in the same count as the handles' sync, so the order of file and directory
    // syncs decides which one is the nth.
    if (const int error = syncs_.next(); error != 0) return error;
    return real_.sync_directory(path);
}

std::unique_ptr<FileHandle> FaultyFileSystem::open_read(const std::string& path, int& error) {
    std::unique_ptr<FileHandle> real = real_.open_read(path, error);
    // The real call has had the caller's error variable and may have set it, so a failed open is
    // passed on as it is.
    if (!real) return nullptr;
    return std::make_unique<FaultyHandle>(*this, std::move(real));
}

std::unique_ptr<FileHandle> FaultyFileSystem::open_write(const std::string& path, unsigned mode,
                                                         int& error) {
    // Sets error to 0 when no fault is due. An injected failure returns before the real open, so
    // no file is created or emptied by it.
    if ((error = open_writes_.next()) != 0) return nullptr;
    std::unique_ptr<FileHandle> real = real_.open_write(path, mode, error);
    if (!real) return nullptr;
    changed("create " + path);
    return std::make_unique<FaultyHandle>(*this, std::move(real));
}

}  // namespace zobrik::test
