#include "run/subdirectory_walk.h"

#include <new>
#include <vector>

#include "files/directories.h"
#include "files/file_services.h"
#include "platform/file_system.h"
#include "run/process_pattern.h"
#include "run/run.h"

namespace zobrik {

namespace {

// Directories, hidden and read-only ones included.
constexpr uint8_t kDirectoryMask =
    kAttrReadOnly | kAttrHidden | kAttrSystem | kAttrDirectory | kAttrArchive;

Failure cannot_change_directory() {
    return Failure{kExitBadDirectory, "Error changing directories for -S processing", {}, false, {}};
}

// The run's own temporary directory, when it lies in the tree, is not part
// of it: the record list and the new files there are the run's own.  It is
// known by its device and inode, since TEMP may reach it by any path (".",
// "./x", a link).
bool is_temp_dir(Run& run, const std::string& name) {
    if (!run.workspace) return false;
    FileStatus entry, temp;
    if (run.fs.file_status(name, entry) != 0 ||
        run.fs.file_status(run.workspace->temp_dir(), temp) != 0)
        return false;
    return entry.device == temp.device && entry.inode == temp.inode;
}

bool next_subdirectory(Run& run, FindState& frame) {
    while (find_entry("*.*", kDirectoryMask, frame) == 0) {
        if (!(frame.attributes & kAttrDirectory)) continue;
        // Dot directories (.git, .config) belong to programs, not to the
        // captures of the tree.
        if (frame.name.empty() || frame.name.front() == '.') continue;
        if (is_temp_dir(run, frame.name)) continue;
        return true;
    }
    return false;
}

Status push_search_frame(std::vector<FindState>& frames) {
    try {
        frames.emplace_back();
    } catch (const std::bad_alloc&) {
        return Failure{kExitNoMemory, "Out of memory.  Finish another program and restart ZOBRIK.",
                       {}, false, {}};
    }
    return {};
}

}  // namespace

Status walk_subdirectories(Run& run, const std::string& pattern) {
    // One search frame per level, made when the walk first reaches a depth
    // and reused for every later directory at that depth.
    std::vector<FindState> frames;
    if (Status pushed = push_search_frame(frames); !pushed) return pushed;
    reset_find(frames[0]);
    std::size_t depth = 0;
    for (;;) {
        if (next_subdirectory(run, frames[depth])) {
            if (run.fs.enter_subdirectory(frames[depth].name) != 0) return cannot_change_directory();
            if (Status done = process_pattern(run, pattern); !done) return done;
            ++depth;
            if (depth == frames.size())
                if (Status pushed = push_search_frame(frames); !pushed) return pushed;
            reset_find(frames[depth]);
        } else {
            if (depth == 0) break;
            --depth;
            if (run.fs.change_directory("..") != 0) return cannot_change_directory();
        }
    }
    return {};
}

}  // namespace zobrik
