#include "run/subdirectory_walk.h"

#include <new>
#include <vector>

#include "dialogs/fatal_error.h"
#include "files/directories.h"
#include "files/file_services.h"
#include "platform/file_system.h"
#include "run/files_glue.h"
#include "run/process_pattern.h"
#include "run/run_end.h"

namespace zobrik {

namespace {

// Directories, hidden and read-only ones included.
constexpr uint8_t kDirectoryMask =
    kAttrReadOnly | kAttrHidden | kAttrSystem | kAttrDirectory | kAttrArchive;

[[noreturn]] void cannot_change_directory() {
    fatal_error("Error changing directories for -S processing", "", false);
    end_run(kExitBadDirectory);
}

// The run's own temporary directory, when it lies in the tree, is not part
// of it: the record list and the new files there are the run's own.
bool is_temp_dir(const std::string& name) {
    const std::string temp_dir = run_temp_dir();
    return !temp_dir.empty() && full_path_of(run_file_system(), name) == temp_dir;
}

bool next_subdirectory(FindState& frame) {
    while (find_entry("*.*", kDirectoryMask, frame) == 0) {
        if (!(frame.attributes & kAttrDirectory)) continue;
        if (frame.name == "." || frame.name == "..") continue;
        if (is_temp_dir(frame.name)) continue;
        return true;
    }
    return false;
}

void push_search_frame(std::vector<FindState>& frames) {
    try {
        frames.emplace_back();
    } catch (const std::bad_alloc&) {
        fatal_error("Out of memory.  Finish another program and restart ZOBRIK.", "", false);
        end_run(kExitNoMemory);
    }
}

}  // namespace

void walk_subdirectories(const std::string& pattern, const RuleList& rules) {
    // One search frame per level, made when the walk first reaches a depth
    // and reused for every later directory at that depth.
    std::vector<FindState> frames;
    push_search_frame(frames);
    reset_find(frames[0]);
    std::size_t depth = 0;
    for (;;) {
        if (next_subdirectory(frames[depth])) {
            if (run_file_system().enter_subdirectory(frames[depth].name) != 0) cannot_change_directory();
            process_pattern(pattern, rules);
            ++depth;
            if (depth == frames.size()) push_search_frame(frames);
            reset_find(frames[depth]);
        } else {
            if (depth == 0) break;
            --depth;
            if (run_file_system().change_directory("..") != 0) cannot_change_directory();
        }
    }
}

}  // namespace zobrik
