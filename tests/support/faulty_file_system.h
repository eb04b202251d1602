// A file system that fails on purpose: the real one underneath, with a
// rename, a write, a sync or a delete made to fail, or a disk that fills up
// after so many bytes.  So the fault tests need no superuser and no small
// mounted disk, and can fail any single step of a file's replacement.
//
// Every change it passes on (a rename, a delete, a file written to) is
// reported to the observer afterwards, so a test can check what stands on
// the disk between any two steps.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/device_errors.h"
#include "platform/file_system.h"

namespace zobrik::test {

class FaultyFileSystem final : public FileSystem {
  public:
    FaultyFileSystem();

    // The nth call (counting from 1) of that kind fails with `error`, and
    // so does every later one when `sticky`.  0 turns the fault off.
    void fail_rename(int nth, int error, bool sticky = false);
    void fail_write(int nth, int error, bool sticky = false);  // writes through opened handles
    void fail_sync(int nth, int error, bool sticky = false);   // file and directory syncs
    void fail_delete(int nth, int error, bool sticky = false);
    void fail_open_write(int nth, int error, bool sticky = false);
    // Once `bytes` have been written in all, a write stores only what is
    // left of the room and fails with ENOSPC; negative: no limit.
    void fill_disk_after(int64_t bytes);

    // The policy asked when an injected write fault is a device error
    // (null: none asked, the write fails at once).
    void ask_on_device_errors(DeviceErrorPolicy* policy) { policy_ = policy; }
    DeviceErrorPolicy* device_policy() const { return policy_; }

    // Called after every change passed on to the disk, with what it was
    // (and after every file forced to the disk: "sync" and its path).
    void set_observer(std::function<void(const std::string& step)> observer) {
        observer_ = std::move(observer);
    }

    int renames() const { return renames_.calls; }
    int writes() const { return writes_.calls; }
    int64_t bytes_written() const { return bytes_written_; }

    PathKind path_kind(const std::string& path, bool follow_links) override;
    int file_status(const std::string& path, FileStatus& status) override;
    int rename_file(const std::string& from, const std::string& to) override;
    int rename_file_no_replace(const std::string& from, const std::string& to) override;
    int delete_file(const std::string& path) override;
    int make_directory(const std::string& path, unsigned mode) override;
    int remove_directory(const std::string& path) override;
    int make_private_directory(const std::string& prefix, std::string& made) override;
    int make_unique_file(const std::string& prefix, std::string& made) override;
    int change_directory(const std::string& path) override;
    int enter_subdirectory(const std::string& name) override;
    std::string current_directory() override;
    int get_attributes(const std::string& path, uint8_t& attributes) override;
    int set_attributes(const std::string& path, uint8_t attributes) override;
    int set_permissions(const std::string& path, unsigned permissions) override;
    void set_ownership(const std::string& path, unsigned owner, unsigned group) override;
    int set_modified_time(const std::string& path, FileTime time) override;
    int sync_directory(const std::string& path) override;
    std::unique_ptr<FileHandle> open_read(const std::string& path, int& error) override;
    std::unique_ptr<FileHandle> open_write(const std::string& path, unsigned mode,
                                           int& error) override;

    // Used by the handles it gives out.
    struct Fault {
        int calls = 0;
        int nth = 0;
        int error = 0;
        bool sticky = false;
        // 0, or the error this call is to fail with.
        int next();
    };
    Fault& write_fault() { return writes_; }
    Fault& sync_fault() { return syncs_; }
    int64_t room_left() const;
    void count_written(int64_t bytes) { bytes_written_ += bytes; }
    void changed(const std::string& step) {
        if (observer_) observer_(step);
    }

  private:
    PosixFileSystem real_;
    Fault renames_, writes_, syncs_, deletes_, open_writes_;
    int64_t disk_limit_ = -1;
    DeviceErrorPolicy* policy_ = nullptr;
    int64_t bytes_written_ = 0;
    std::function<void(const std::string&)> observer_;
};

}  // namespace zobrik::test
