/*
 * Makes the run's private directory with FILES inside it, and removes both when their owner ends.
 * setup_temp_dir settles the parent path, then hands each directory to a Workspace as soon as it
 * exists. An empty temp_dir_ means nothing is owned, which moving and removal both rely on.
 */
#include "files/workspace.h"

#include <utility>

#include "files/directories.h"
#include "files/file_failure.h"

namespace zobrik {

namespace {

constexpr Message kCannotMake = "Could not make this temporary directory:\n%s";
constexpr Message kNotValid = "This temporary directory is not valid:\n%s";

Failure temp_dir_failure(Message message, const std::string& path, int error = 0) {
    return failed_because(error, Failure{kExitNoMemory, message, path, true});
}

}  // namespace

Workspace::Workspace(FileSystem& fs, std::string temp_dir)
    : fs_(&fs), temp_dir_(std::move(temp_dir)) {}

// The source's paths are emptied, so its destructor removes nothing.
Workspace::Workspace(Workspace&& other) noexcept
    : fs_(other.fs_),
      temp_dir_(std::exchange(other.temp_dir_, {})),
      files_dir_(std::exchange(other.files_dir_, {})) {}

Workspace::~Workspace() {
    remove();
}

bool Workspace::remove() {
    if (temp_dir_.empty()) return true;
    // FILES goes first, since a directory that still holds it cannot be removed.
    if (!files_dir_.empty() && fs_->remove_directory(files_dir_) == 0) files_dir_.clear();
    // A directory that is already missing counts as removed; otherwise temp_dir_ is kept, so a
    // later call can try again.
    if (fs_->remove_directory(temp_dir_) != 0 &&
        fs_->path_kind(temp_dir_, false) != PathKind::Missing)
        return false;
    temp_dir_.clear();
    files_dir_.clear();
    return true;
}

std::string temp_parent() {
    for (const char* variable : {"TEMP", "TMPDIR"}) {
        // A variable set to nothing is passed over, so an empty TEMP still lets TMPDIR count.
        if (auto value = environment_variable(variable); value && !value->empty()) return *value;
    }
    return "/tmp";
}

Result<Workspace> setup_temp_dir(FileSystem& fs, const std::string& start_dir, std::string parent) {
    // "/var/tmp//" becomes "/var/tmp", while "/" alone stays.
    while (parent.size() > 1 && parent.back() == '/')
        parent.pop_back();
    if (parent.empty() || parent.front() != '/') parent = join_path(start_dir, parent);

    switch (fs.path_kind(parent, true)) {
        case PathKind::Missing:
            return temp_dir_failure(kCannotMake, parent);
        case PathKind::Directory:
            break;
        default:
            return temp_dir_failure(kNotValid, parent);
    }
    std::string made;
    if (const int error = fs.make_private_directory(join_path(parent, "ZOBRIK.TMP."), made))
        return temp_dir_failure(kCannotMake, parent, error);
    // Owned from here on, so that a failure below leaves no empty directory.
    Workspace workspace(fs, made);
    const std::string files = join_path(made, "FILES");
    if (const int error = fs.make_directory(files, 0700))
        return temp_dir_failure(kCannotMake, made, error);
    // Recorded only once FILES exists, so an earlier failure removes just the private directory.
    workspace.files_dir_ = files;
    return workspace;
}

}  // namespace zobrik
