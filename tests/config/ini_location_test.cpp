// Where the program finds ZOBRIK.INI: beside its executable, as the system
// reports it, whatever the letter case of the file's name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/program_path.h"
#include "support/run_process.h"
#include "support/scoped_temp_dir.h"

namespace zobrik::test {
namespace {

namespace fs = std::filesystem;

const std::string kBuiltIn =
    "MaxLineLength=75\nMinWrapStartLength=65\nMaxAdjacentBlankLines=10\nArraySize=1024\n"
    "MinHangingIndent=16\nTwoSpaceTest=1\nSaveOriginal=1\nFullLine=1\nservice=\nrules=0\n"
    "exclude=\nleaders=\nwords=\n";

const std::string kIni =
    "[General]\nMaxLineLength=60\n\n[Services]\nSelected=Svc\n\n[Svc]\nSkip1=More?\n\n"
    "[Exclude]\nPrograms=exe\n";

// A copy of the probe program in a directory of its own.
std::string install_probe(const ScopedTempDir& dir, const std::string& sub = "bin") {
    fs::create_directories(dir.file(sub));
    const std::string target = dir.file(sub + "/probe");
    fs::copy_file(std::string(ZOBRIK_TEST_PROGRAM_DIR) + "/config_probe", target);
    return target;
}

TEST(IniLocation, NoIniBesideTheProgramMeansBuiltInSettings) {
    ScopedTempDir dir;
    const std::string probe = install_probe(dir);
    // An INI in the current directory is not the program's.
    write_file(dir.file("ZOBRIK.INI"), kIni);
    ProcessResult result = run_process(probe, {}, {.working_dir = dir.path()});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, kBuiltIn);
}

TEST(IniLocation, IniBesideTheProgramIsFoundWhateverItsCase) {
    for (const char* name : {"ZOBRIK.INI", "zobrik.ini", "Zobrik.Ini"}) {
        ScopedTempDir dir;
        const std::string probe = install_probe(dir);
        write_file(dir.file(std::string("bin/") + name), kIni);
        ProcessResult result = run_process(probe, {}, {.working_dir = dir.path()});
        EXPECT_EQ(result.exit_code, 0) << name << result.err;
        EXPECT_NE(result.out.find("MaxLineLength=60\n"), std::string::npos) << name;
        EXPECT_NE(result.out.find("rules=1\nexclude=EXE\n"), std::string::npos) << name;
    }
}

TEST(IniLocation, LinkToTheProgramUsesTheIniBesideTheRealFile) {
    ScopedTempDir dir;
    const std::string probe = install_probe(dir);
    write_file(dir.file("bin/ZOBRIK.INI"), kIni);
    fs::create_directories(dir.file("links"));
    write_file(dir.file("links/ZOBRIK.INI"),
               "[General]\nMaxLineLength=40\n\n" + std::string("[Services]\nSelected=X\n"));
    fs::create_symlink(probe, dir.file("links/probe"));
    ProcessResult result = run_process(dir.file("links/probe"), {}, {.working_dir = dir.path()});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_NE(result.out.find("MaxLineLength=60\n"), std::string::npos) << result.out;
}

TEST(IniLocation, EmptySelectedWithoutAListEndsTheRunWithCode1) {
    ScopedTempDir dir;
    const std::string probe = install_probe(dir);
    write_file(dir.file("bin/ZOBRIK.INI"), "[Services]\nSelected=\nBBSList=A;B\n");
    ProcessResult result = run_process(probe, {}, {.working_dir = dir.path()});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.out.find("Error in selecting a BBS."), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("MaxLineLength="), std::string::npos);
}

TEST(ProgramPath, CaseInsensitiveLookupPrefersTheExactName) {
    ScopedTempDir dir;
    EXPECT_EQ(find_name_ignoring_case(dir.path(), "ZOBRIK.INI"), "");
    write_file(dir.file("zobrik.INI"), "");
    write_file(dir.file("Zobrik.ini"), "");
    // Neither is exact: the first by byte value, whatever the directory order.
    EXPECT_EQ(find_name_ignoring_case(dir.path(), "ZOBRIK.INI"), dir.file("Zobrik.ini"));
    write_file(dir.file("ZOBRIK.INI"), "");
    EXPECT_EQ(find_name_ignoring_case(dir.path(), "ZOBRIK.INI"), dir.file("ZOBRIK.INI"));
    EXPECT_EQ(find_name_ignoring_case(dir.path(), "ZOBRIK.IN"), "");
    EXPECT_EQ(find_name_ignoring_case(dir.file("missing"), "ZOBRIK.INI"), "");
}

TEST(ProgramPath, DirectoryPart) {
    EXPECT_EQ(directory_part("/usr/local/bin/zobrik"), "/usr/local/bin");
    EXPECT_EQ(directory_part("/zobrik"), "/");
    EXPECT_EQ(directory_part("zobrik"), "");
}

}  // namespace
}  // namespace zobrik::test
