/*
 * Carries out file operations through POSIX and Linux calls and returns errno values instead of
 * throwing. Most calls that change something run inside with_retry, which repeats them after EINTR
 * and asks the policy about device errors; plain status queries return their errno without asking.
 * Forcing a large set of files to the disk is shared among threads that ask nobody and only record
 * their results; the calling thread then goes through those results in order and puts the
 * questions. The small functions at the end let callers sort errors without knowing errno names.
 */
#include "platform/file_system.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/find_files.h"
#include "platform/threads.h"

namespace zobrik {

// `call` must return 0 for success and otherwise leave its reason in errno, which is read straight
// after. It may run many times, so anything it changes has to be set up afresh inside it, as the
// unique-name callers do with their template.
template <typename Call>
int PosixFileSystem::with_retry(const std::string& path, bool writing, Call call) {
    for (;;) {
        if (call() == 0) return 0;
        const int error = errno;
        if (error == EINTR) continue;
        if (!is_device_error(error)) return error;
        switch (policy_.on_device_error(error, writing, path)) {
            case DeviceAnswer::Retry:
                continue;
            case DeviceAnswer::ExitProgram:
                return ECANCELED;
            case DeviceAnswer::Fail:
                return error;
        }
        return error;
    }
}

// Any failure of the status call counts as Missing, also a directory on the way that may not be
// searched. Without `follow_links` a link is Other, whatever it points to.
PathKind path_kind(const std::string& path, bool follow_links) {
    struct stat status {};
    const int result =
        follow_links ? ::stat(path.c_str(), &status) : ::lstat(path.c_str(), &status);
    if (result != 0) return PathKind::Missing;
    if (S_ISREG(status.st_mode)) return PathKind::RegularFile;
    if (S_ISDIR(status.st_mode)) return PathKind::Directory;
    return PathKind::Other;
}

PosixFileSystem::PosixFileSystem(DeviceErrorPolicy& policy)
    : policy_(policy), user_(::geteuid()), group_(::getegid()) {}

PathKind PosixFileSystem::path_kind(const std::string& path, bool follow_links) {
    return zobrik::path_kind(path, follow_links);
}

int PosixFileSystem::file_status(const std::string& path, FileStatus& status) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return errno;
    status.kind = S_ISREG(info.st_mode)   ? PathKind::RegularFile
                  : S_ISDIR(info.st_mode) ? PathKind::Directory
                                          : PathKind::Other;
    status.permissions = info.st_mode & 07777;
    status.owner = info.st_uid;
    status.group = info.st_gid;
    status.size = static_cast<int64_t>(info.st_size);
    status.modified = {static_cast<int64_t>(info.st_mtim.tv_sec), info.st_mtim.tv_nsec};
    status.device = info.st_dev;
    status.inode = info.st_ino;
    return 0;
}

// The policy is told the destination, not the source, as the path of the failed operation.
int PosixFileSystem::rename_file(const std::string& from, const std::string& to) {
    return with_retry(to, true, [&] { return ::rename(from.c_str(), to.c_str()); });
}

int PosixFileSystem::rename_file_no_replace(const std::string& from, const std::string& to) {
    return with_retry(to, true, [&] {
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
            return 0;
        // EINVAL and ENOSYS mean that the no-replace flag or the call itself is not supported; any
        // other errno, EEXIST among them, is the real answer and goes back to with_retry.
        if (errno != EINVAL && errno != ENOSYS) return -1;
        // A file system without the no-replace rename: look, then rename.
        struct stat status {};
        if (::lstat(to.c_str(), &status) == 0) {
            // The successful lstat leaves no errno of its own, and with_retry reads the reason
            // from there.
            errno = EEXIST;
            return -1;
        }
        return ::rename(from.c_str(), to.c_str());
    });
}

int PosixFileSystem::delete_file(const std::string& path) {
    return with_retry(path, true, [&] { return ::unlink(path.c_str()); });
}

int PosixFileSystem::make_directory(const std::string& path, unsigned mode) {
    return with_retry(path, true, [&] { return ::mkdir(path.c_str(), static_cast<mode_t>(mode)); });
}

int PosixFileSystem::remove_directory(const std::string& path) {
    return with_retry(path, true, [&] { return ::rmdir(path.c_str()); });
}

namespace {
// The template of a unique name.  A failed attempt leaves its letters in
// the template, so a repeat starts from a fresh one.
std::vector<char> unique_name_template(const std::string& prefix) {
    std::vector<char> name(prefix.begin(), prefix.end());
    for (char c : std::string_view("XXXXXX"))
        name.push_back(c);
    // mkdtemp and mkostemp overwrite the six X's in place and need a terminated, writable string:
    // the prefix "/tmp/a" becomes "/tmp/aXXXXXX" and then a name with six other characters.
    name.push_back('\0');
    return name;
}
}  // namespace

int PosixFileSystem::make_private_directory(const std::string& prefix, std::string& made) {
    std::vector<char> name;
    const int error = with_retry(prefix, true, [&] {
        name = unique_name_template(prefix);
        return ::mkdtemp(name.data()) ? 0 : -1;
    });
    // `made` is left alone on failure, so the caller never sees a half-filled template.
    if (error == 0) made = name.data();
    return error;
}

int PosixFileSystem::make_unique_file(const std::string& prefix, std::string& made) {
    std::vector<char> name;
    int fd = -1;
    const int error = with_retry(prefix, true, [&] {
        name = unique_name_template(prefix);
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        return fd >= 0 ? 0 : -1;
    });
    if (error != 0) return error;
    ::close(fd);
    // The empty file stays on the disk, closed and readable and writable by its owner alone; this
    // keeps the name taken until the caller replaces or deletes it.
    made = name.data();
    return 0;
}

int PosixFileSystem::change_directory(const std::string& path) {
    return with_retry(path, false, [&] { return ::chdir(path.c_str()); });
}

int PosixFileSystem::enter_subdirectory(const std::string& name) {
    int fd = -1;
    int error = with_retry(name, false, [&] {
        // Opening first and then entering by descriptor ensures that the directory checked is the
        // one entered, even if the name changes in between. O_NOFOLLOW makes a link fail instead
        // of leading elsewhere.
        fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        return fd >= 0 ? 0 : -1;
    });
    if (error != 0) return error;
    error = ::fchdir(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

std::string PosixFileSystem::current_directory() {
    std::vector<char> buffer(4096);
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size())) return buffer.data();
        // Only ERANGE, a buffer too small, is worth another try. The size doubles from 4096 up to
        // 2 MiB; after that, or on any other error, the result is an empty string.
        if (errno != ERANGE || buffer.size() > (1u << 20)) return {};
        buffer.resize(buffer.size() * 2);
    }
}

int PosixFileSystem::get_attributes(const std::string& path, uint8_t& attributes) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return errno;
    attributes = S_ISDIR(status.st_mode)   ? kAttrDirectory
                 : S_ISREG(status.st_mode) ? kAttrArchive
                                           : 0;
    // Only the owner's write bit decides: mode 0444 is read-only, 0644 is not, and 0464 is,
    // although the group may write.
    if (!(status.st_mode & S_IWUSR)) attributes |= kAttrReadOnly;
    const std::size_t slash = path.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    // Hidden is judged by the last part of the path: "a/.b" is hidden, ".a/b" is not. A path that
    // ends in a slash has an empty last part and is not hidden.
    if (start < path.size() && path[start] == '.') attributes |= kAttrHidden;
    return 0;
}

int PosixFileSystem::set_attributes(const std::string& path, uint8_t attributes) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return errno;
    // chmod follows links and would change the file behind this one, so a link is refused.
    if (S_ISLNK(status.st_mode)) return EPERM;
    mode_t mode = status.st_mode & 07777;
    // Only the read-only attribute has an effect; the others are ignored. Setting it turns 0644
    // into 0444, and clearing it turns 0444 into 0644.
    mode = (attributes & kAttrReadOnly) ? (mode & ~static_cast<mode_t>(S_IWUSR)) : (mode | S_IWUSR);
    return with_retry(path, true, [&] { return ::chmod(path.c_str(), mode); });
}

int PosixFileSystem::set_permissions(const std::string& path, unsigned permissions) {
    return with_retry(path, true, [&] {
        return ::chmod(path.c_str(), static_cast<mode_t>(permissions & 07777));
    });
}

// Failure is not reported. A change of owner can clear the set-user-ID and set-group-ID bits, so
// permissions that hold them have to be set after this call.
void PosixFileSystem::set_ownership(const std::string& path, unsigned owner, unsigned group) {
    if (owner == user_ && group == group_) return;  // a new file is ours already
    if (::lchown(path.c_str(), static_cast<uid_t>(owner), static_cast<gid_t>(group)) != 0) {
        // Not allowed to give the file away: keep at least the group when we may.
        (void)::lchown(path.c_str(), static_cast<uid_t>(-1), static_cast<gid_t>(group));
    }
}

int PosixFileSystem::set_modified_time(const std::string& path, FileTime time) {
    timespec times[2];
    times[0].tv_sec = 0;
    // UTIME_OMIT leaves the access time as it is; the seconds beside it are then ignored.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(time.seconds);
    times[1].tv_nsec = time.nanoseconds;
    return with_retry(path, true, [&] {
        return ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
    });
}

// Works through open_read alone, so it serves any file system. It stops at the first error,
// leaving later files unforced, and an error of the sync goes before one of the close.
int FileSystem::sync_files(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        int error = 0;
        const std::unique_ptr<FileHandle> file = open_read(path, error);
        if (!file) return error;
        error = file->sync();
        const int close_error = file->close();
        if (error == 0) error = close_error;
        if (error != 0) return error;
    }
    return 0;
}

namespace {

// Below this many files a set's new texts are forced one at a time.
constexpr std::size_t kFilesPerSyncThread = 64;
constexpr std::size_t kMostSyncThreads = 8;

// One try at opening a file and forcing its data to the disk, asking no one:
// 0, or the error and whether it came in the sync (as a write) or the open.
struct ForceTry {
    int error = 0;
    bool writing = false;
    bool made = false;  // false: not tried yet
};

// With the failing policy a device error comes back under its own errno, so that the calling
// thread can put the question later.
ForceTry force_to_disk(const std::string& path) {
    int error = 0;
    const std::unique_ptr<PosixFile> file =
        PosixFile::open_read(path, failing_device_policy(), error);
    if (!file) return {error, false, true};
    error = file->sync();
    const int close_error = file->close();
    return {error != 0 ? error : close_error, true, true};
}

}  // namespace

int PosixFileSystem::sync_files(const std::vector<std::string>& paths) {
    // 127 files give 1 and take the simple way, 128 give 2 threads, and from 512 files on there
    // are 8.
    const std::size_t threads = std::min(kMostSyncThreads, paths.size() / kFilesPerSyncThread);
    if (threads < 2) return FileSystem::sync_files(paths);
    std::vector<ForceTry> tries(paths.size());
    {
        std::vector<std::jthread> forcing;
        try {
            for (std::size_t first = 0; first < threads; ++first)
                forcing.emplace_back([&paths, &tries, threads, first] {
                    block_signals_in_this_thread();
                    // Each thread takes every `threads`-th file: with 2 threads, one has 0, 2, 4
                    // and the other 1, 3, 5. No entry is written by two threads and the vector
                    // never grows, so no lock is needed.
                    for (std::size_t i = first; i < paths.size(); i += threads)
                        tries[i] = force_to_disk(paths[i]);
                });
        } catch (const std::system_error&) {
            // No thread more to be had: this one forces what is left.
        }
    }  // joined
    // All threads have ended, so the results can be read freely, and the policy is asked from this
    // thread only, in the order of the paths.
    for (std::size_t i = 0; i < paths.size(); ++i) {
        ForceTry tried = tries[i].made ? tries[i] : force_to_disk(paths[i]);
        while (tried.error != 0) {
            if (!is_device_error(tried.error)) return tried.error;
            switch (policy_.on_device_error(tried.error, tried.writing, paths[i])) {
                case DeviceAnswer::Retry:
                    // The new result replaces the old one and goes through the same tests, so a
                    // repeat that fails differently is judged by its new error.
                    tried = force_to_disk(paths[i]);
                    break;
                case DeviceAnswer::ExitProgram:
                    return ECANCELED;
                case DeviceAnswer::Fail:
                    return tried.error;
            }
        }
    }
    return 0;
}

int PosixFileSystem::sync_directory(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    // Forces the directory's entries, so that names created or renamed in it last; syncing a file
    // covers its data, not its name.
    int error = with_retry(path, true, [&] { return ::fsync(fd); });
    ::close(fd);
    return error;
}

std::unique_ptr<FileHandle> PosixFileSystem::open_read(const std::string& path, int& error) {
    return PosixFile::open_read(path, policy_, error);
}

std::unique_ptr<FileHandle> PosixFileSystem::open_write(const std::string& path, unsigned mode,
                                                        int& error) {
    return PosixFile::open_write(path, mode, policy_, error);
}

std::optional<std::string> environment_variable(const char* name) {
    const char* value = ::getenv(name);
    // A variable that is set but empty gives an empty string, not nullopt.
    if (!value) return std::nullopt;
    return std::string(value);
}

bool is_cross_device_error(int error_number) {
    return error_number == EXDEV;
}
bool is_exists_error(int error_number) {
    // Renaming a directory onto one that is not empty may give either errno, so both count.
    return error_number == EEXIST || error_number == ENOTEMPTY;
}
bool is_missing_error(int error_number) {
    return error_number == ENOENT;
}
bool is_disk_full_error(int error_number) {
    // A used-up quota and a file over the size limit count as a full disk too.
    return error_number == ENOSPC || error_number == EDQUOT || error_number == EFBIG;
}
int disk_full_error() {
    return ENOSPC;
}
std::string error_text(int error_number) {
    return std::strerror(error_number);
}

}  // namespace zobrik
