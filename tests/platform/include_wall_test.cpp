// The walls between the layers: each layer includes only the layers below
// it, and only the platform layer includes system, POSIX or terminal headers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Include {
    std::string file;  // relative to src/
    int line = 0;
    std::string header;
    bool angle = false;  // <header> rather than "header"
};

// Every #include of every source file under src/.
std::vector<Include> all_includes() {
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
            const auto open = line.find_first_of("<\"");
            if (open == std::string_view::npos) continue;
            const bool angle = line[open] == '<';
            const auto close = line.find(angle ? '>' : '"', open + 1);
            if (close == std::string_view::npos) continue;
            found.push_back({std::filesystem::relative(entry.path(), src).generic_string(), number,
                             std::string(line.substr(open + 1, close - open - 1)), angle});
        }
    }
    std::sort(found.begin(), found.end(), [](const Include& a, const Include& b) {
        return std::tie(a.file, a.line) < std::tie(b.file, b.line);
    });
    return found;
}

std::vector<Include> angle_includes() {
    std::vector<Include> angle;
    for (Include& include : all_includes())
        if (include.angle) angle.push_back(std::move(include));
    return angle;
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

// The layer of a file under src/: its directory, or "main" for main.cpp.
std::string layer_of(const std::string& path) {
    const auto slash = path.find('/');
    return slash == std::string::npos ? "main" : path.substr(0, slash);
}

// Which layers each layer may include (itself always).  Run control sits
// above everything but main; the dialogs, the windows and the screen stack
// beside the settings, the files and the text engine, which may not reach
// them; the settings may use the engine's types.
const std::map<std::string, std::set<std::string>>& allowed_layers() {
    static const std::map<std::string, std::set<std::string>> table = {
        {"main", {"run", "dialogs", "windows", "screen", "config", "files", "text", "platform",
                  "base"}},
        {"run", {"dialogs", "windows", "screen", "config", "files", "text", "platform", "base"}},
        {"dialogs", {"windows", "screen", "platform", "base"}},
        {"windows", {"screen", "platform", "base"}},
        {"screen", {"platform", "base"}},
        {"config", {"text", "platform", "base"}},
        {"files", {"platform", "base"}},
        {"text", {"platform", "base"}},
        {"platform", {"base"}},
        {"base", {}},
    };
    return table;
}

TEST(IncludeWall, EachLayerIncludesOnlyTheLayersBelowIt) {
    const auto& table = allowed_layers();
    std::string offenders;
    for (const Include& include : all_includes()) {
        if (include.angle) continue;
        const std::string from = layer_of(include.file);
        const std::string to = layer_of(include.header);
        const auto row = table.find(from);
        ASSERT_NE(row, table.end()) << "src/" << include.file << " is in no known layer";
        if (to == from || row->second.contains(to)) continue;
        offenders += "src/" + include.file + ":" + std::to_string(include.line) + ": " + from +
                     " includes \"" + include.header + "\"\n";
    }
    EXPECT_EQ(offenders, "");
}

}  // namespace
