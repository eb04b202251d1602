/*
 * Finds the running program through the /proc link, with argument 0 as the fallback, and looks up
 * names on disk. Failure comes back as an empty string or false, with no error code. The lookup
 * that ignores case tries the exact spelling first and scans the directory only when that is
 * absent.
 */
#include "platform/program_path.h"

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "base/ascii.h"

namespace zobrik {

namespace {

std::string read_link(const char* link) {
    std::vector<char> buffer(256);
    for (;;) {
        ssize_t length = readlink(link, buffer.data(), buffer.size());
        if (length < 0) return {};
        // readlink adds no terminator and cuts silently, so only a length below the buffer size
        // proves the target whole: 256 bytes in the first buffer means another try with 512.
        if (static_cast<std::size_t>(length) < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        // The target may have been cut; try again with more room.
        if (buffer.size() >= 65536) return {};
        buffer.resize(buffer.size() * 2);
    }
}

std::string real_path(const char* path) {
    std::unique_ptr<char, decltype(&free)> resolved(realpath(path, nullptr), &free);
    return resolved ? std::string(resolved.get()) : std::string();
}

bool entry_exists(const std::string& path) {
    struct stat info {};
    // lstat does not follow links, so a link whose target is gone still counts as an entry.
    return lstat(path.c_str(), &info) == 0;
}

std::string join(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    if (directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

}  // namespace

std::string real_path_of(const std::string& path) {
    return real_path(path.c_str());
}

std::string executable_path(const char* argument0) {
    std::string path = read_link("/proc/self/exe");
    if (!path.empty() && path.front() == '/') return path;
    // A bare name may have been found through PATH; realpath would look for it in the current
    // directory instead.
    if (argument0 && std::string(argument0).find('/') != std::string::npos)
        return real_path(argument0);
    return {};
}

std::string directory_part(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string find_name_ignoring_case(const std::string& directory, const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos) return {};
    const std::string exact = join(directory, name);
    if (entry_exists(exact)) return exact;

    DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
    if (!dir) return {};
    std::string best;
    while (const dirent* entry = readdir(dir)) {
        if (!equal_ignoring_case(entry->d_name, name)) continue;
        // readdir gives no fixed order, so the scan runs to the end: of "Readme" and "README" the
        // latter wins, as 'E' sorts before 'e'.
        if (best.empty() || std::string(entry->d_name) < best) best = entry->d_name;
    }
    closedir(dir);
    return best.empty() ? std::string() : join(directory, best);
}

bool names_a_file(const std::string& path) {
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::string environment_value(const char* name) {
    const char* value = getenv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace zobrik
