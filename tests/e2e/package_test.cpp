// The Debian package, built as "make deb" builds it: what it installs, that
// its settings are a configuration file, and that the installed program
// cleans a capture as the build's own does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>

#include "e2e/e2e_helpers.h"

namespace zobrik::test {
namespace {

#ifdef ZOBRIK_PACKAGE_BUILD_DIR

// The program of that name in $PATH; empty when there is none.
std::string find_in_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream directories(path ? path : "");
    for (std::string directory; std::getline(directories, directory, ':');) {
        const std::string candidate = (directory.empty() ? "." : directory) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// Runs a tool of the system; the make of an outer build must not hand it
// its job slots.
ProcessResult run_tool(const std::string& tool, const std::vector<std::string>& args,
                       const std::string& working_dir = "") {
    ProcessOptions options;
    options.working_dir = working_dir;
    options.unset = {"MAKEFLAGS", "MFLAGS", "MAKELEVEL", "DESTDIR"};
    options.timeout_seconds = 280;
    return run_process(find_in_path(tool), args, options);
}

std::string only_deb_in(const std::string& directory) {
    std::string found;
    for (const auto& entry : fs::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".deb")) {
            EXPECT_TRUE(found.empty()) << "two packages: " << found << " and " << name;
            found = entry.path().string();
        }
    }
    return found;
}

TEST(Package, InstallsTheProgramItsPagesAndItsSettingsAndTheProgramRuns) {
    for (const char* tool : {"dpkg-deb", "cpack", "make", "gzip"})
        if (find_in_path(tool).empty()) GTEST_SKIP() << tool << " is not installed";
    const std::string source = ZOBRIK_SOURCE_DIR;

    // make deb, with the build directory of this build's own.
    const ProcessResult made = run_tool(
        "make", {"-C", source, "deb", std::string("BUILD_DIR=") + ZOBRIK_PACKAGE_BUILD_DIR});
    ASSERT_EQ(made.exit_code, 0) << made.out << made.err;
    const std::string deb = only_deb_in(std::string(ZOBRIK_PACKAGE_BUILD_DIR) + "/deb");
    ASSERT_FALSE(deb.empty());

    ScopedTempDir scratch;
    const std::string root = scratch.file("root");
    const std::string control = scratch.file("control");
    ASSERT_EQ(run_tool("dpkg-deb", {"-x", deb, root}).exit_code, 0);
    ASSERT_EQ(run_tool("dpkg-deb", {"-e", deb, control}).exit_code, 0);

    // The files, each with the text it comes from.
    const std::string program = root + "/usr/bin/zobrik";
    ASSERT_EQ(::access(program.c_str(), X_OK), 0) << "no /usr/bin/zobrik";
    const ProcessResult page = run_tool("gzip", {"-dc", root + "/usr/share/man/man1/zobrik.1.gz"});
    EXPECT_EQ(page.exit_code, 0);
    EXPECT_EQ(page.out, read_file(source + "/doc/zobrik.1"));
    EXPECT_EQ(read_file(root + "/usr/share/doc/zobrik/README.md"),
              read_file(source + "/README.md"));
    EXPECT_EQ(read_file(root + "/usr/share/doc/zobrik/copyright"),
              read_file(source + "/packaging/debian/copyright"));
    const std::string ini = root + "/etc/zobrik/ZOBRIK.INI";
    EXPECT_EQ(read_file(ini), read_file(source + "/examples/ZOBRIK.INI"));
    EXPECT_EQ(read_file(control + "/conffiles"), "/etc/zobrik/ZOBRIK.INI\n");
    EXPECT_FALSE(fs::exists(root + "/usr/bin/ZOBRIK.INI")) << "the settings belong in /etc";

    // The installed program and the build's own, on copies of one capture,
    // with the installed settings.
    const std::string capture = read_file(source + "/examples/FORUM.CAP");
    std::string cleaned[2];
    std::string reports[2];
    const std::string programs[2] = {program, zobrik_binary()};
    for (int n = 0; n < 2; ++n) {
        const std::string data = scratch.file("data" + std::to_string(n));
        fs::create_directories(data);
        fs::create_directories(data + "-tmp");
        write_file(data + "/FORUM.CAP", capture);
        ProcessOptions options;
        options.working_dir = data;
        options.environment = {"ZOBRIK_INI=" + ini, "TEMP=" + data + "-tmp"};
        options.unset = {"TMPDIR"};
        const ProcessResult run = run_process(programs[n], {"-B-", "FORUM.CAP"}, options);
        EXPECT_EQ(run.exit_code, 0) << programs[n] << "\n" << run.out << run.err;
        EXPECT_EQ(run.err, "") << programs[n];
        cleaned[n] = read_file(data + "/FORUM.CAP");
        reports[n] = scrub(run.out, data);
    }
    EXPECT_NE(cleaned[0], capture) << "the sample is one that changes";
    EXPECT_EQ(cleaned[0], cleaned[1]);
    EXPECT_EQ(reports[0], reports[1]);
    EXPECT_NE(reports[0].find("One file was changed."), std::string::npos) << reports[0];

    if (find_in_path("lintian").empty()) {
        std::cout << "lintian is not installed: the package was not checked with it\n";
        return;
    }
    const ProcessResult lint = run_tool("lintian", {deb});
    std::istringstream lines(lint.out);
    for (std::string line; std::getline(lines, line);)
        EXPECT_FALSE(line.starts_with("E:")) << line;
}

#else

TEST(Package, InstallsTheProgramItsPagesAndItsSettingsAndTheProgramRuns) {
    GTEST_SKIP() << "the package is built and checked by the release build's tests only";
}

#endif

}  // namespace
}  // namespace zobrik::test
