// Only the platform layer may include system, POSIX or terminal headers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

TEST(IncludeWall, OnlyThePlatformLayerIncludesSystemHeaders) {
    const std::filesystem::path src = std::filesystem::path(ZOBRIK_SOURCE_DIR) / "src";
    const std::regex system_include(
        R"(^\s*#\s*include\s*<((sys|arpa|netinet|linux)/[^>]*|unistd\.h|fcntl\.h|dirent\.h|)"
        R"(signal\.h|termios\.h|poll\.h|pwd\.h|grp\.h|fnmatch\.h|glob\.h|utime\.h|errno\.h|)"
        R"(n?curses(w)?\.h|ncursesw?/[^>]*|term\.h|csignal|cerrno)>)");
    std::vector<std::string> offenders;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const auto relative = std::filesystem::relative(entry.path(), src).string();
        if (relative.rfind("platform/", 0) == 0) continue;
        std::ifstream in(entry.path());
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            if (std::regex_search(line, system_include))
                offenders.push_back(relative + ":" + std::to_string(number) + ": " + line);
        }
    }
    EXPECT_TRUE(offenders.empty()) << [&] {
        std::string all;
        for (const auto& o : offenders)
            all += o + "\n";
        return all;
    }();
}

// The terminal library is used in one file only: the terminal bridge.
TEST(IncludeWall, OnlyTheTerminalBridgeIncludesNcurses) {
    const std::filesystem::path src = std::filesystem::path(ZOBRIK_SOURCE_DIR) / "src";
    const std::regex curses_include(
        R"(^\s*#\s*include\s*<(n?curses(w)?\.h|ncursesw?/[^>]*|term\.h)>)");
    std::vector<std::string> includers;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line))
            if (std::regex_search(line, curses_include)) {
                includers.push_back(std::filesystem::relative(entry.path(), src).string());
                break;
            }
    }
    EXPECT_EQ(includers, std::vector<std::string>{"platform/terminal_bridge.cpp"});
}

}  // namespace
