// The program takes its settings from the first place that holds them, and
// says so on standard error when a value there selects nothing.
#include <gtest/gtest.h>

#include <sstream>

#include "e2e/e2e_helpers.h"

namespace zobrik::test {
namespace {

// Counts bytes, since size() knows nothing of characters, and leaves out the newline that getline
// strips. A last line without a newline counts too, and empty text gives 0.
std::size_t longest_line(const std::string& text) {
    std::istringstream lines(text);
    std::size_t longest = 0;
    for (std::string line; std::getline(lines, line);)
        longest = std::max(longest, line.size());
    return longest;
}

// Adds the entries to the environment that the scratch options already hold. The caller must have
// put LOG.CAP in place, and reads the cleaned text back from that same name.
ProcessResult run_with(const Scratch& scratch, const std::vector<std::string>& environment) {
    ProcessOptions options = scratch.options();
    options.environment.insert(options.environment.end(), environment.begin(),
                               environment.end());
    return run_process(zobrik_binary(), {"-B-", "LOG.CAP"}, options);
}

const std::string kForty = "[General]\nMaxLineLength=40\n\n[Services]\nSelected=S\n\n[S]\n";

// The INI beside the build's program sets 75; each of the user's places
// sets 40 and wins over it.
TEST(SettingsLookup, TheUsersPlacesWinOverTheProgramsOwn) {
    struct Case {
        const char* name;
        const char* file;  // under the scratch root
        std::vector<std::string> environment;
    };
    // '@' stands for the scratch root, which is not known until the loop makes its Scratch. The
    // last case empties XDG_CONFIG_HOME, so that the INI has to be found through HOME.
    const Case cases[] = {
        {"named", "mine.ini", {"ZOBRIK_INI=@/mine.ini"}},
        {"config home", "cfg/zobrik/ZOBRIK.INI", {"XDG_CONFIG_HOME=@/cfg"}},
        {"dot config", "home/.config/zobrik/ZOBRIK.INI", {"XDG_CONFIG_HOME=", "HOME=@/home"}},
    };
    // A new Scratch for each case keeps the INI of one case from being found by the next.
    for (const Case& c : cases) {
        Scratch scratch;
        scratch.put("LOG.CAP", changing_text(1));
        fs::create_directories(fs::path(scratch.root() + "/" + c.file).parent_path());
        write_file(scratch.root() + "/" + c.file, kForty);
        std::vector<std::string> environment = c.environment;
        // "XDG_CONFIG_HOME=@/cfg" becomes the root followed by "/cfg", while "XDG_CONFIG_HOME="
        // has no '@' and stays empty. One '@' is replaced in each entry.
        for (std::string& entry : environment)
            if (const std::size_t at = entry.find('@'); at != std::string::npos)
                entry.replace(at, 1, scratch.root());
        const ProcessResult result = run_with(scratch, environment);
        EXPECT_EQ(result.exit_code, 0) << c.name << result.out;
        const std::string cleaned = read_file(scratch.at("LOG.CAP"));
        // The upper bound rules out the program's own 75. The lower bound is needed because an
        // empty file or very short lines would also pass the first check.
        EXPECT_LE(longest_line(cleaned), 40u) << c.name << "\n" << cleaned;
        EXPECT_GT(longest_line(cleaned), 30u) << c.name << "\n" << cleaned;
    }
    // Without them, the program's own INI holds.
    Scratch scratch;
    scratch.put("LOG.CAP", changing_text(1));
    EXPECT_EQ(run_with(scratch, {}).exit_code, 0);
    // A line over 60 cannot come from a limit of 40, so this run shows that the user's INI made
    // the difference above.
    EXPECT_GT(longest_line(read_file(scratch.at("LOG.CAP"))), 60u);
}

TEST(SettingsLookup, AValueThatIsNoNumberIsReportedAndTheRunGoesOn) {
    Scratch scratch;
    scratch.put("LOG.CAP", changing_text(1));
    write_file(scratch.root() + "/mine.ini",
               "[General]\nMaxLineLength=forty\n\n[Services]\nSelected=S\n\n[S]\n");
    const ProcessResult result = run_with(scratch, {"ZOBRIK_INI=" + scratch.root() + "/mine.ini"});
    EXPECT_EQ(result.exit_code, 0) << result.out;
    // Standard error is compared whole, so a second message or a missing newline fails the test as
    // well.
    EXPECT_EQ(result.err, "zobrik: " + scratch.root() +
                              "/mine.ini: [General] MaxLineLength=forty is not a number; 75 is "
                              "used\n");
    EXPECT_NE(result.out.find("One file was changed."), std::string::npos) << result.out;
    const std::size_t longest = longest_line(read_file(scratch.at("LOG.CAP")));
    // The bounds show that the 75 named in the message is also the limit the text was wrapped at.
    EXPECT_LE(longest, 75u);
    EXPECT_GT(longest, 60u);
}

}  // namespace
}  // namespace zobrik::test
