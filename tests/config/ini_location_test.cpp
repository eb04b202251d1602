// Where the program finds ZOBRIK.INI: the file the environment names, the
// user's configuration directory, beside its executable (as the system
// reports it, whatever the letter case of the file's name), the installed
// one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/program_path.h"
#include "support/run_process.h"
#include "support/scoped_temp_dir.h"

namespace zobrik::test {
namespace {

namespace fs = std::filesystem;

// All that the probe prints when no INI is found. Tests compare it as a whole, so a changed
// default, a new setting or another order must be followed here. MaxLineLength has to stay the
// first line, because IniPlaces reads only that one.
const std::string kBuiltIn =
    "MaxLineLength=75\nMinWrapStartLength=65\nMaxAdjacentBlankLines=10\nArraySize=1024\n"
    "MinHangingIndent=16\nTwoSpaceTest=1\nSaveOriginal=1\nFullLine=1\nservice=\nrules=0\n"
    "exclude=\nleaders=\nwords=\n";

// Differs from the built-in settings in what the tests look for: length 60 instead of 75, one skip
// rule, and one excluded extension, which the probe prints in upper case.
const std::string kIni =
    "[General]\nMaxLineLength=60\n\n[Services]\nSelected=Svc\n\n[Svc]\nSkip1=More?\n\n"
    "[Exclude]\nPrograms=exe\n";

// A copy of the probe program in a directory of its own.
std::string install_probe(const ScopedTempDir& dir, const std::string& sub = "bin") {
    // The directory must exist before the copy. It has to be a real copy, since a link would lead
    // the program to the INI beside the file it points to. Copying twice to the same place throws,
    // so each scratch directory gets one probe per sub.
    fs::create_directories(dir.file(sub));
    const std::string target = dir.file(sub + "/probe");
    fs::copy_file(std::string(ZOBRIK_TEST_PROGRAM_DIR) + "/config_probe", target);
    return target;
}

// The settings of an INI that sets the line length to `length`.
std::string ini_with_length(int length) {
    // The empty section [S] is there so that the selected service is found; without it the program
    // would report a missing section and the tests that expect no error output would fail.
    return "[General]\nMaxLineLength=" + std::to_string(length) +
           "\n\n[Services]\nSelected=S\n\n[S]\n";
}

std::string length_line(int length) {
    return "MaxLineLength=" + std::to_string(length) + "\n";
}

// Each place sets its own length, 41 to 45, so the length printed tells which file was read.
struct Place {
    const char* where;  // under the scratch directory
    int length;         // the MaxLineLength its INI sets
};

// In the order they are looked at; the user's configuration directory is
// either $XDG_CONFIG_HOME/zobrik or, without it, ~/.config/zobrik.
const Place kNamed{"named.ini", 41};
const Place kConfigHome{"xdg/zobrik/ZOBRIK.INI", 42};
const Place kHomeConfig{"home/.config/zobrik/ZOBRIK.INI", 43};
const Place kBeside{"bin/ZOBRIK.INI", 44};
// Its directory is handed to the probe as an argument, so the test needs no file outside the
// scratch directory.
const Place kInstalled{"etc/zobrik/ZOBRIK.INI", 45};

struct PlaceCase {
    // Also the last part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    // Only these files are written; a place may be named by the environment and still hold
    // nothing.
    std::vector<Place> present;
    // NAME=VALUE, with "@" standing for the scratch directory; a name
    // without "=" is removed from the environment.
    std::vector<std::string> environment;
    int expected;  // the length that wins; 0 for the built-in settings
};

// Found by GoogleTest through the namespace of PlaceCase; failures then show the case's name
// instead of the bytes of the object.
void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<std::string> kFullEnvironment = {"ZOBRIK_INI=@/named.ini",
                                                   "XDG_CONFIG_HOME=@/xdg", "HOME=@/home"};
const std::vector<Place> kAll = {kNamed, kConfigHome, kHomeConfig, kBeside, kInstalled};

class IniPlaces : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(IniPlaces, FirstPlaceThatHoldsAFileWins) {
    const PlaceCase& c = GetParam();
    ScopedTempDir dir;
    const std::string probe = install_probe(dir);
    // Made in every case, so that a case without kInstalled meets an existing directory with no
    // INI in it.
    fs::create_directories(dir.file("etc/zobrik"));
    for (const Place& place : c.present) {
        fs::create_directories(fs::path(dir.file(place.where)).parent_path());
        write_file(dir.file(place.where), ini_with_length(place.length));
    }
    // Running in the scratch directory gives relative values something to hit:
    // ZOBRIK_INI=named.ini is found from here, and XDG_CONFIG_HOME=xdg would be too if relative
    // values were followed.
    ProcessOptions options{.working_dir = dir.path()};
    for (std::string entry : c.environment) {
        // Removing a name differs from setting it to nothing: "XDG_CONFIG_HOME" is unset,
        // "XDG_CONFIG_HOME=" is passed on with an empty value.
        if (entry.find('=') == std::string::npos) {
            options.unset.push_back(entry);
            continue;
        }
        // Replaces the first "@" only, so an entry can name one path.
        if (const std::size_t at = entry.find('@'); at != std::string::npos)
            entry.replace(at, 1, dir.path());
        options.environment.push_back(entry);
    }
    ProcessResult result = run_process(probe, {dir.file("etc/zobrik")}, options);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // Without an INI the whole output must match; otherwise the first line decides. If the output
    // has no newline, npos + 1 wraps to 0 and the empty text fails the comparison.
    if (c.expected == 0)
        EXPECT_EQ(result.out, kBuiltIn);
    else
        EXPECT_EQ(result.out.substr(0, result.out.find('\n') + 1), length_line(c.expected));
}

// Most cases leave out or spoil the place that would win and expect the next one. In
// config_home_replaces_dot_config XDG_CONFIG_HOME is set but its file is missing: the result is
// 44, not 43, because ~/.config is no second try once that variable counts. In
// named_directory_is_no_file the directory xdg exists, since writing kConfigHome made it.
INSTANTIATE_TEST_SUITE_P(
    IniLocation, IniPlaces,
    ::testing::Values(
        PlaceCase{"named_file_first", kAll, kFullEnvironment, 41},
        PlaceCase{"named_file_missing", {kConfigHome, kHomeConfig, kBeside, kInstalled},
                  kFullEnvironment, 42},
        PlaceCase{"named_empty_is_not_given", kAll,
                  {"ZOBRIK_INI=", "XDG_CONFIG_HOME=@/xdg", "HOME=@/home"}, 42},
        PlaceCase{"named_directory_is_no_file", {kConfigHome, kBeside},
                  {"ZOBRIK_INI=@/xdg", "XDG_CONFIG_HOME=@/xdg", "HOME=@/home"}, 42},
        PlaceCase{"named_relative_from_current_directory", kAll,
                  {"ZOBRIK_INI=named.ini", "XDG_CONFIG_HOME=@/xdg", "HOME=@/home"}, 41},
        PlaceCase{"config_home_before_program", {kConfigHome, kBeside, kInstalled},
                  kFullEnvironment, 42},
        PlaceCase{"config_home_replaces_dot_config", {kHomeConfig, kBeside, kInstalled},
                  kFullEnvironment, 44},
        PlaceCase{"dot_config_without_config_home", {kHomeConfig, kBeside, kInstalled},
                  {"ZOBRIK_INI", "XDG_CONFIG_HOME", "HOME=@/home"}, 43},
        PlaceCase{"empty_config_home_is_not_given", {kConfigHome, kHomeConfig, kBeside},
                  {"ZOBRIK_INI", "XDG_CONFIG_HOME=", "HOME=@/home"}, 43},
        // Relative to the current directory they would name a file; a
        // relative value says nothing about where it is relative to.
        PlaceCase{"relative_config_home_passed_over", {kConfigHome, kHomeConfig, kBeside},
                  {"ZOBRIK_INI", "XDG_CONFIG_HOME=xdg", "HOME=@/home"}, 43},
        PlaceCase{"relative_home_passed_over", {kHomeConfig, kBeside},
                  {"ZOBRIK_INI", "XDG_CONFIG_HOME", "HOME=home"}, 44},
        PlaceCase{"program_before_installed", {kBeside, kInstalled}, kFullEnvironment, 44},
        PlaceCase{"installed_last", {kInstalled}, kFullEnvironment, 45},
        PlaceCase{"no_place_holds_one", {}, kFullEnvironment, 0}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(IniLocation, ValuesThatSelectNothingAreReportedAndTheLoadGoesOn) {
    ScopedTempDir dir;
    const std::string probe = install_probe(dir);
    // The byte order mark, the lower-case names and the blanks around the equals sign must not
    // hide a setting: MinHangingIndent comes out as 8, not as the built-in 16.
    write_file(dir.file("mine.ini"),
               "\xEF\xBB\xBF[general]\nmaxlinelength=wide\n MinHangingIndent = 8\n\n"
               "[Services]\nSelected=NoSuch\n");
    const ProcessOptions options{.working_dir = dir.path(),
                                 .environment = {"ZOBRIK_INI=" + dir.file("mine.ini")}};
    ProcessResult result = run_process(probe, {dir.file("etc")}, options);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    const std::string where = "zobrik: " + dir.file("mine.ini") + ": ";
    // The whole error output is compared, so the order counts too: the bad number first, then the
    // service. The key is reported in the program's spelling, not the file's.
    EXPECT_EQ(result.err,
              where + "[General] MaxLineLength=wide is not a number; 75 is used\n" + where +
                  "the selected service [NoSuch] has no section; no lines are skipped\n");
    EXPECT_NE(result.out.find("MaxLineLength=75\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("MinHangingIndent=8\n"), std::string::npos) << result.out;
    // The selected name is kept although it has no section; it just brings no rules.
    EXPECT_NE(result.out.find("service=NoSuch\nrules=0\n"), std::string::npos) << result.out;
}

TEST(IniLocation, NoIniBesideTheProgramMeansBuiltInSettings) {
    ScopedTempDir dir;
    const std::string probe = install_probe(dir);
    // An INI in the current directory is not the program's.
    write_file(dir.file("ZOBRIK.INI"), kIni);
    // The etc directory is never made, so the installed place is a missing directory here, which
    // must not be an error. Had the INI in the current directory been read, the length would be
    // 60.
    ProcessResult result = run_process(probe, {dir.file("etc")}, {.working_dir = dir.path()});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, kBuiltIn);
}

TEST(IniLocation, IniBesideTheProgramIsFoundWhateverItsCase) {
    for (const char* name : {"ZOBRIK.INI", "zobrik.ini", "Zobrik.Ini"}) {
        // A new directory for each spelling, so that no INI from an earlier round can be the one
        // found.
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
    // A decoy: length 40 in the output would mean that the link's own directory was searched, 60
    // that the real file's was.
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
    // The run ends before any setting is printed, so a caller never sees half a result.
    EXPECT_EQ(result.out.find("MaxLineLength="), std::string::npos);
}

TEST(ProgramPath, CaseInsensitiveLookupPrefersTheExactName) {
    ScopedTempDir dir;
    EXPECT_EQ(find_name_ignoring_case(dir.path(), "ZOBRIK.INI"), "");
    write_file(dir.file("zobrik.INI"), "");
    // Written second but expected first: "Z" is 0x5A and "z" 0x7A, so the order of creation cannot
    // give the right answer by chance.
    write_file(dir.file("Zobrik.ini"), "");
    // Neither is exact: the first by byte value, whatever the directory order.
    EXPECT_EQ(find_name_ignoring_case(dir.path(), "ZOBRIK.INI"), dir.file("Zobrik.ini"));
    write_file(dir.file("ZOBRIK.INI"), "");
    EXPECT_EQ(find_name_ignoring_case(dir.path(), "ZOBRIK.INI"), dir.file("ZOBRIK.INI"));
    // The whole name has to match, not just its beginning, and a missing directory gives the empty
    // result rather than an exception.
    EXPECT_EQ(find_name_ignoring_case(dir.path(), "ZOBRIK.IN"), "");
    EXPECT_EQ(find_name_ignoring_case(dir.file("missing"), "ZOBRIK.INI"), "");
}

// The root keeps its slash, because the empty result already means that the path names no
// directory.
TEST(ProgramPath, DirectoryPart) {
    EXPECT_EQ(directory_part("/usr/local/bin/zobrik"), "/usr/local/bin");
    EXPECT_EQ(directory_part("/zobrik"), "/");
    EXPECT_EQ(directory_part("zobrik"), "");
}

}  // namespace
}  // namespace zobrik::test
