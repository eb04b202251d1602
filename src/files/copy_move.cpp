#include "files/copy_move.h"

#include <memory>
#include <new>

#include "dialogs/fatal_error.h"
#include "files/directories.h"
#include "files/file_services.h"
#include "platform/file_system.h"
#include "run/run_end.h"

namespace zobrik {

namespace {

constexpr std::size_t kLargestBuffer = 16384;
constexpr std::size_t kSmallestBuffer = 1024;

// Closes both files and, after a failure, removes the partial destination.
int end_copy(int source, int destination, const std::string& destination_path, int result) {
    if (source >= 0) dos_close_file(source);
    if (destination >= 0) dos_close_file(destination);
    if (result != 0) delete_file(destination_path);
    return result;
}

}  // namespace

int copy_file(const std::string& source_path, const std::string& destination_path) {
    if (source_path == destination_path) return kCopySameFile;
    int source = -1, destination = -1;
    int result = dos_open_file(source_path.c_str(), 0, source);
    if (result != 0) return result;
    uint16_t date = 0, time = 0;
    result = dos_get_file_time(source, date, time);
    if (result != 0) {
        dos_close_file(source);
        return result;
    }
    result = dos_create_file(destination_path.c_str(), 0, destination);
    if (result != 0) {
        dos_close_file(source);
        return result;
    }

    std::unique_ptr<char[]> buffer;
    std::size_t size = kLargestBuffer;
    for (; size >= kSmallestBuffer; size -= 1024) {
        buffer.reset(new (std::nothrow) char[size]);
        if (buffer) break;
    }
    if (!buffer) return end_copy(source, destination, destination_path, kCopyNoMemory);

    for (;;) {
        uint16_t got = 0, put = 0;
        result = dos_read_file(source, buffer.get(), static_cast<uint16_t>(size), got);
        if (result != 0) return end_copy(source, destination, destination_path, result);
        if (got == 0) break;
        result = dos_write_file(destination, buffer.get(), got, put);
        if (result != 0) return end_copy(source, destination, destination_path, result);
        if (put < got) return end_copy(source, destination, destination_path, kCopyDiskFull);
    }
    buffer.reset();

    result = dos_set_file_time(destination, date, time);
    if (result == 0) result = dos_commit_file(destination);
    if (result != 0) return end_copy(source, destination, destination_path, result);
    result = dos_close_file(source);
    source = -1;
    if (result != 0) return end_copy(source, destination, destination_path, result);
    result = dos_close_file(destination);
    if (result != 0) delete_file(destination_path);
    return result;
}

bool try_move_file(const std::string& source, const std::string& destination) {
    const int error = rename_file(source, destination);
    if (error == 0) return true;
    if (!is_cross_device_error(error)) return false;

    const std::size_t slash = destination.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : destination.substr(0, slash);
    std::string partial;
    if (make_unique_file(directory + "/.ZOBRIK-COPY-", partial) != 0) return false;
    bool moved = copy_file(source, partial) == 0;
    if (moved) {
        FileOwnership ownership;
        if (get_ownership(source, ownership) == 0) {
            set_ownership(partial, ownership.owner, ownership.group);
            set_permissions(partial, ownership.permissions);
        }
        moved = rename_file(partial, destination) == 0;
    }
    if (!moved) {
        delete_file(partial);
        return false;
    }
    return delete_file(source) == 0;
}

void move_file(const std::string& source, const std::string& destination) {
    if (try_move_file(source, destination)) return;
    fatal_error("Problem copying to %s", destination, false);
    end_run(kExitFileError);
}

}  // namespace zobrik
