// Only the platform layer may include system, POSIX or terminal headers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Include {
    std::string file;  // relative to src/
    int line = 0;
    std::string header;
};

// Every "#include <...>" of every source file under src/.
std::vector<Include> angle_includes() {
    const std::filesystem::path src = std::filesystem::path(ZOBRIK_SOURCE_DIR) / "src";
    std::vector<Include> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::string text;
        int number = 0;
        while (std::getline(in, text)) {
            ++number;
            std::string_view line = text;
            line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
            if (!line.starts_with('#')) continue;
            line.remove_prefix(1);
            line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
            if (!line.starts_with("include")) continue;
            const auto open = line.find('<');
            const auto close = line.find('>');
            if (open == std::string_view::npos || close == std::string_view::npos || close < open)
                continue;
            found.push_back({std::filesystem::relative(entry.path(), src).string(), number,
                             std::string(line.substr(open + 1, close - open - 1))});
        }
    }
    return found;
}

bool is_curses(const std::string& header) {
    return header == "curses.h" || header == "ncurses.h" || header == "ncursesw.h" ||
           header == "cursesw.h" || header == "term.h" || header.starts_with("ncurses/") ||
           header.starts_with("ncursesw/");
}

bool is_system(const std::string& header) {
    static const char* const names[] = {"unistd.h",  "fcntl.h", "dirent.h", "signal.h",
                                        "termios.h", "poll.h",  "pwd.h",    "grp.h",
                                        "fnmatch.h", "glob.h",  "utime.h",  "errno.h",
                                        "csignal",   "cerrno",  "spawn.h",  "dlfcn.h"};
    for (const char* name : names)
        if (header == name) return true;
    for (const char* dir : {"sys/", "arpa/", "netinet/", "linux/"})
        if (header.starts_with(dir)) return true;
    return is_curses(header);
}

TEST(IncludeWall, OnlyThePlatformLayerIncludesSystemHeaders) {
    std::string offenders;
    for (const Include& include : angle_includes())
        if (!include.file.starts_with("platform/") && is_system(include.header))
            offenders +=
                include.file + ":" + std::to_string(include.line) + ": <" + include.header + ">\n";
    EXPECT_EQ(offenders, "");
}

// The terminal library is used in one file only: the terminal bridge.
TEST(IncludeWall, OnlyTheTerminalBridgeIncludesNcurses) {
    std::vector<std::string> includers;
    for (const Include& include : angle_includes())
        if (is_curses(include.header) && (includers.empty() || includers.back() != include.file))
            includers.push_back(include.file);
    EXPECT_EQ(includers, std::vector<std::string>{"platform/terminal_bridge.cpp"});
}

}  // namespace
