#include "files/directories.h"

#include "dialogs/fatal_error.h"
#include "platform/file_system.h"
#include "run/run_end.h"

namespace zobrik {

RunDirectories run_dirs;

namespace {

constexpr const char* kCannotMake = "Could not make this temporary directory:\n%s";
constexpr const char* kNotValid = "This temporary directory is not valid:\n%s";

[[noreturn]] void fail_temp_dir(const char* message, const std::string& path) {
    fatal_error(message, path, true);
    end_run(kExitNoMemory);
}

std::string join(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    return directory.back() == '/' ? directory + name : directory + "/" + name;
}

// The parent of the private directory: TEMP, else TMPDIR, else /tmp.
std::string temp_parent() {
    for (const char* variable : {"TEMP", "TMPDIR"}) {
        if (auto value = environment_variable(variable); value && !value->empty()) return *value;
    }
    return "/tmp";
}

}  // namespace

void save_start_dir() {
    run_dirs.start_dir = current_directory();
    if (run_dirs.start_dir.empty()) {
        fatal_error("Error reading current directory", "", false);
        end_run(kExitBadDirectory);
    }
}

void setup_temp_dir() {
    std::string parent = temp_parent();
    while (parent.size() > 1 && parent.back() == '/')
        parent.pop_back();
    // The run changes directories as it goes, so the path must not be relative.
    if (parent.front() != '/') parent = join(run_dirs.start_dir, parent);

    switch (path_kind(parent, true)) {
        case PathKind::Missing:
            fail_temp_dir(kCannotMake, parent);
        case PathKind::Directory:
            break;
        default:
            fail_temp_dir(kNotValid, parent);
    }
    std::string made;
    if (make_private_directory(join(parent, "ZOBRIK.TMP."), made) != 0)
        fail_temp_dir(kCannotMake, parent);
    run_dirs.temp_dir = made;
    const std::string files = join(made, "FILES");
    if (make_directory(files, 0700) != 0) fail_temp_dir(kCannotMake, made);
    run_dirs.temp_files_dir = files;
}

bool remove_temp_dir() {
    if (run_dirs.temp_dir.empty()) return true;
    if (!run_dirs.temp_files_dir.empty()) remove_directory(run_dirs.temp_files_dir);
    return remove_directory(run_dirs.temp_dir) == 0 ||
           path_kind(run_dirs.temp_dir, false) == PathKind::Missing;
}

void enter_argument_dir(const std::string& argument) {
    std::string path = argument;
    if (path.empty() || path.front() != '/') {
        const std::string current = current_directory();
        if (current.empty()) {
            fatal_error("Error changing to initial data directory", "", false);
            end_run(kExitBadDirectory);
        }
        path = join(current, path);
    }
    const std::size_t slash = path.rfind('/');
    path = slash == 0 ? std::string("/") : path.substr(0, slash);
    if (change_directory(path) != 0) {
        fatal_error("Error changing to initial data directory", "", false);
        end_run(kExitBadDirectory);
    }
}

std::string file_name_part(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string full_path_of(const std::string& name) {
    std::string current = current_directory();
    if (current.empty()) return name;
    return join(current, name);
}

}  // namespace zobrik
