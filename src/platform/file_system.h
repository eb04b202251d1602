// The file system as the program uses it: renames, deletes, attributes,
// directories, and files opened for reading and writing.
//
// Everything that touches a file goes through a FileSystem, so that the
// layers above can be given one that fails on purpose (a full disk, a
// rename that fails) and be tested without the faults of a real disk.
//
// Operations that can fail return 0 or the system's error number; the
// predicates below tell apart the few numbers that callers act on, and
// error_text gives the system's text for any of them.  A device error
// (read-only file system, I/O error, missing medium) is first offered to
// the file system's DeviceErrorPolicy, which may have the call repeated; an
// operation whose policy answers ExitProgram fails with ECANCELED (see
// is_exit_chosen).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device_errors.h"
#include "platform/file_handle.h"

namespace zobrik {

enum class PathKind { Missing, RegularFile, Directory, Other };

// The last-write time of a file, as the system keeps it.
struct FileTime {
    int64_t seconds = 0;  // since the epoch
    long nanoseconds = 0;
};

// What the system says of one directory entry (a link is not followed).
struct FileStatus {
    PathKind kind = PathKind::Missing;
    unsigned permissions = 0;  // mode & 07777
    unsigned owner = 0;
    unsigned group = 0;
    int64_t size = 0;
    FileTime modified;
    uint64_t device = 0;
    uint64_t inode = 0;
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // What a path names; with follow_links a link counts as what it points
    // to, otherwise as Other.
    virtual PathKind path_kind(const std::string& path, bool follow_links) = 0;
    // The entry's status, without following a link.
    virtual int file_status(const std::string& path, FileStatus& status) = 0;

    // Renames a file; an existing `to` is replaced.
    virtual int rename_file(const std::string& from, const std::string& to) = 0;
    // Renames a file only when no entry of the name `to` exists (EEXIST
    // otherwise), in one step where the file system allows it.
    virtual int rename_file_no_replace(const std::string& from, const std::string& to) = 0;
    virtual int delete_file(const std::string& path) = 0;

    virtual int make_directory(const std::string& path, unsigned mode) = 0;
    virtual int remove_directory(const std::string& path) = 0;
    // Makes a new directory of mode 0700 whose name is `prefix` followed by
    // characters that make it unique; `made` receives its path.
    virtual int make_private_directory(const std::string& prefix, std::string& made) = 0;
    // Creates a new empty file of mode 0600 with a unique name that begins
    // with `prefix`; `made` receives its path.
    virtual int make_unique_file(const std::string& prefix, std::string& made) = 0;

    // Changes the current directory; a link in the path is followed.
    virtual int change_directory(const std::string& path) = 0;
    // Enters the subdirectory `name` of the current directory, never through a link.
    virtual int enter_subdirectory(const std::string& name) = 0;
    // The current directory as an absolute path, or empty when it cannot be read.
    virtual std::string current_directory() = 0;

    // DOS attributes of a file (find_files.h): read-only, hidden, directory,
    // archive.  Setting them changes only the read-only bit, which is the
    // owner's write permission.
    virtual int get_attributes(const std::string& path, uint8_t& attributes) = 0;
    virtual int set_attributes(const std::string& path, uint8_t attributes) = 0;
    virtual int set_permissions(const std::string& path, unsigned permissions) = 0;
    // Gives a file the owner and group; failures are ignored, as only the
    // superuser may give a file away.
    virtual void set_ownership(const std::string& path, unsigned owner, unsigned group) = 0;
    // Sets the last-write time of a file (not through a link).
    virtual int set_modified_time(const std::string& path, FileTime time) = 0;

    // Forces a directory's entries (the renames made in it) to the disk.
    virtual int sync_directory(const std::string& path) = 0;
    // Forces the data of each file to the disk, opening it for reading;
    // 0, or the error of the first that could not be (a device error put to
    // the policy as its read and sync would put it).  Here one at a time.
    virtual int sync_files(const std::vector<std::string>& paths);

    // Opens an existing file for reading; a link is not followed.  Null, with
    // `error` set, when it cannot be opened.
    virtual std::unique_ptr<FileHandle> open_read(const std::string& path, int& error) = 0;
    // Creates a file (or truncates an existing one) for writing, new ones
    // with the permission bits `mode` (less the umask); a link in its place
    // is not followed.
    virtual std::unique_ptr<FileHandle> open_write(const std::string& path, unsigned mode,
                                                   int& error) = 0;
};

// The system's own file system.  Device errors are put to `policy`, which
// must outlive it.
class PosixFileSystem final : public FileSystem {
  public:
    explicit PosixFileSystem(DeviceErrorPolicy& policy);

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
    // Many files are forced by several threads at once, so that their
    // waits for the disk overlap; a file one of them could not force is
    // then put to the policy here, in its order.
    int sync_files(const std::vector<std::string>& paths) override;
    std::unique_ptr<FileHandle> open_read(const std::string& path, int& error) override;
    std::unique_ptr<FileHandle> open_write(const std::string& path, unsigned mode,
                                           int& error) override;

  private:
    // Runs `call` until it succeeds or fails for good; 0 or errno.
    template <typename Call>
    int with_retry(const std::string& path, bool writing, Call call);

    DeviceErrorPolicy& policy_;
    // Who the process is, for the owner of the files it makes.
    unsigned user_;
    unsigned group_;
};

// What a path names, asked of the system directly.  It changes nothing and
// asks no one, so the Missing Initialization File prompt can check a typed
// path with it.
PathKind path_kind(const std::string& path, bool follow_links);

std::optional<std::string> environment_variable(const char* name);

bool is_cross_device_error(int error_number);
bool is_exists_error(int error_number);
bool is_missing_error(int error_number);
// The disk (or the user's quota, or the largest file size) is full.
bool is_disk_full_error(int error_number);
// The error number of a full disk, for a write that stored less than it was given.
int disk_full_error();
std::string error_text(int error_number);

}  // namespace zobrik
