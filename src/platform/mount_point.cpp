// The mount point of a path, which names the device in the Hardware
// Problem question.
#include "platform/mount_point.h"

#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

namespace zobrik {

namespace {

// A mount point of /proc/self/mountinfo, with its octal escapes undone.
std::string unescape_mount_point(const std::string& field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            if (digits.find_first_not_of("01234567") == std::string::npos) {
                text += static_cast<char>(std::stoi(digits, nullptr, 8));
                i += 3;
                continue;
            }
        }
        text += field[i];
    }
    return text;
}

}  // namespace

std::string mount_point_of(const std::string& path) {
    std::string probe = path;
    if (probe.empty() || probe.front() != '/') {
        char current[PATH_MAX];
        if (!::getcwd(current, sizeof current)) return "/";
        probe = probe.empty() ? std::string(current) : std::string(current) + "/" + probe;
    }
    // The nearest part of the path that exists, with its links resolved.
    char resolved[PATH_MAX];
    while (!::realpath(probe.c_str(), resolved)) {
        const std::size_t slash = probe.rfind('/');
        if (slash == std::string::npos || slash == 0) return "/";
        probe.resize(slash);
    }
    const std::string real = resolved;
    FILE* table = std::fopen("/proc/self/mountinfo", "re");
    if (!table) return "/";
    std::string best = "/";
    char* line = nullptr;
    size_t capacity = 0;
    while (::getline(&line, &capacity, table) > 0) {
        // Fields: id, parent, device, root, mount point, ...
        std::string text = line;
        std::size_t start = 0;
        for (int field = 0; field < 4 && start != std::string::npos; ++field) {
            start = text.find(' ', start);
            if (start != std::string::npos) ++start;
        }
        if (start == std::string::npos) continue;
        const std::size_t end = text.find(' ', start);
        const std::string mount = unescape_mount_point(text.substr(start, end - start));
        const bool holds = mount == "/" || real == mount ||
                           (real.size() > mount.size() &&
                            real.compare(0, mount.size(), mount) == 0 && real[mount.size()] == '/');
        // A later mount on the same point covers the earlier one.
        if (holds && mount.size() >= best.size()) best = mount;
    }
    std::free(line);
    std::fclose(table);
    return best;
}

}  // namespace zobrik
