#include "files/copy_move.h"

#include <memory>
#include <new>

#include "files/file_failure.h"
#include "platform/file_times.h"

namespace zobrik {

namespace {

constexpr std::size_t kLargestBuffer = 16384;
constexpr std::size_t kSmallestBuffer = 1024;
constexpr std::size_t kBufferStep = 1024;

// Closes the destination of a failed copy and removes what it holds.
int discard_copy(FileSystem& fs, FileHandle& destination, int result) {
    destination.close();
    fs.delete_file(destination.path());
    return result;
}

// The one step that gives a moved file its name.  The name is normally free
// (its original was renamed to its backup name); whatever stands there
// instead (another program's new file) is never replaced, unless asked.
int put_in_place(FileSystem& fs, const std::string& from, const std::string& to,
                 MoveMode mode) {
    return mode == MoveMode::ReplaceExisting ? fs.rename_file(from, to)
                                             : fs.rename_file_no_replace(from, to);
}

}  // namespace

int copy_file(FileSystem& fs, const std::string& source_path, const std::string& destination_path) {
    if (source_path == destination_path) return kCopySameFile;
    int error = 0;
    const std::unique_ptr<FileHandle> source = fs.open_read(source_path, error);
    if (!source) return error;
    FileStatus status;
    if ((error = fs.file_status(source_path, status)) != 0) return error;
    const std::unique_ptr<FileHandle> destination = fs.open_write(destination_path, 0666, error);
    if (!destination) return error;

    std::unique_ptr<char[]> buffer;
    std::size_t size = kLargestBuffer;
    for (; size >= kSmallestBuffer; size -= kBufferStep) {
        buffer.reset(new (std::nothrow) char[size]);
        if (buffer) break;
    }
    if (!buffer) return discard_copy(fs, *destination, kCopyNoMemory);

    for (;;) {
        const IoCount got = source->read(buffer.get(), size);
        if (got.error != 0) return discard_copy(fs, *destination, got.error);
        if (got.bytes == 0) break;
        const IoCount put = destination->write(buffer.get(), got.bytes);
        // A full disk stores less than it was given, on the last write too.
        if (put.bytes < got.bytes && (put.error == 0 || is_disk_full_error(put.error)))
            return discard_copy(fs, *destination, kCopyDiskFull);
        if (put.error != 0) return discard_copy(fs, *destination, put.error);
    }
    buffer.reset();

    // The copy keeps the time as a DOS directory entry holds it: local time
    // to two seconds.
    const int64_t seconds = seconds_of_dos_stamp(dos_stamp_of(status.modified.seconds));
    const FileTime time = seconds < 0 ? status.modified : FileTime{seconds, 0};
    if ((error = fs.set_modified_time(destination_path, time)) != 0 ||
        (error = destination->sync()) != 0)
        return discard_copy(fs, *destination, error);
    if ((error = source->close()) != 0) return discard_copy(fs, *destination, error);
    if ((error = destination->close()) != 0) fs.delete_file(destination_path);
    return error;
}

int try_move_file(FileSystem& fs, const std::string& source, const std::string& destination,
                  MoveMode mode) {
    const int error = put_in_place(fs, source, destination, mode);
    if (error == 0 || !is_cross_device_error(error)) return error;

    const std::size_t slash = destination.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : destination.substr(0, slash);
    std::string partial;
    if (const int made = fs.make_unique_file(directory + "/.ZOBRIK-COPY-", partial); made != 0)
        return made;
    int result = copy_file(fs, source, partial);
    if (result == 0) {
        FileStatus status;
        if (fs.file_status(source, status) == 0) {
            fs.set_ownership(partial, status.owner, status.group);
            fs.set_permissions(partial, status.permissions);
        }
        result = put_in_place(fs, partial, destination, mode);
    }
    if (result != 0) {
        fs.delete_file(partial);
        return result;
    }
    return fs.delete_file(source);
}

Failure move_failure(const std::string& destination, int error) {
    // A full disk is the one code of the copy's own with a system reason.
    const int reason = error == kCopyDiskFull ? disk_full_error() : error;
    Failure failure{kExitFileError, "Problem copying to %s", destination};
    if (reason > 0) failure.reason = error_text(reason);
    return unless_exit_chosen(error, std::move(failure));
}

Status move_file(FileSystem& fs, const std::string& source, const std::string& destination,
                 MoveMode mode) {
    if (const int error = try_move_file(fs, source, destination, mode); error != 0)
        return move_failure(destination, error);
    return {};
}

}  // namespace zobrik
