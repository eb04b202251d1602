/*
 * Finds and changes the current directory for file arguments, and builds and splits the paths this
 * needs. Paths are handled as text with "/" between parts; only the current directory is asked of
 * the file system.
 */
#include "files/directories.h"

#include "files/file_failure.h"

namespace zobrik {

namespace {
constexpr Message kCannotEnter = "Error changing to initial data directory";
}  // namespace

std::string join_path(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    return directory.back() == '/' ? directory + name : directory + "/" + name;
}

Result<std::string> save_start_dir(FileSystem& fs) {
    std::string start = fs.current_directory();
    if (start.empty()) return Failure{kExitBadDirectory, "Error reading current directory"};
    return start;
}

Status enter_argument_dir(FileSystem& fs, const std::string& argument) {
    std::string path = argument;
    // A relative argument is made absolute first, so the path below is sure to contain a "/".
    if (path.empty() || path.front() != '/') {
        const std::string current = fs.current_directory();
        if (current.empty()) return Failure{kExitBadDirectory, kCannotEnter};
        path = join_path(current, path);
    }
    const std::size_t slash = path.rfind('/');
    path = slash == 0 ? std::string("/") : path.substr(0, slash);
    if (const int error = fs.change_directory(path); error != 0)
        return failed_because(error, Failure{kExitBadDirectory, kCannotEnter});
    return {};
}

std::string file_name_part(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string full_path_of(FileSystem& fs, const std::string& name) {
    const std::string current = fs.current_directory();
    if (current.empty()) return name;
    return join_path(current, name);
}

}  // namespace zobrik
