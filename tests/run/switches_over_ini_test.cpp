// The settings as the run takes them: the INI file's values, then the
// switches over them.
#include <gtest/gtest.h>

#include <stdexcept>

#include "config/ini_reader.h"
#include "config/settings_load.h"
#include "run/options.h"

namespace zobrik {
namespace {

// The values differ from what the switches below set, so an expected 60, 55 or 300 can only be
// this text showing through. SaveOriginal is off so that -B has something to turn on.
const char* const kIni =
    "[General]\nTwoSpaceTest=off\nSaveOriginal=off\nSepChar=|\nMaxLineLength=60\n"
    "MinWrapStartLength=55\nMaxAdjacentBlankLines=3\nArraySize=300\nMinHangingIndent=9\n\n"
    "[Services]\nSelected=Svc\n\n[Svc]\nFullLine=off\nSkip1=More?\n\n"
    "[Exclude]\nPrograms=exe|com\n\n[ParLeaders]\nLeader1=>\n\n[OneSpaceList]\nWord1=Mr.\n\n"
    "[ProgLineDetectChars]\nAtStart=#\nAtEnd=;\nNumbers=on\nFTComments=on\n";

// Throws instead of using an ASSERT, because gtest's ASSERT macros return void and this function
// has to return a value.
Settings loaded_from_ini() {
    SettingsQuestions no_one;
    Result<LoadedSettings> loaded = load_settings_from(IniFile::from_bytes(kIni), no_one);
    if (!loaded) throw std::runtime_error("the INI text does not load");
    return loaded->settings;
}

// Takes the list by value, so the caller's row keeps only its switches. The program name goes
// first, as in argv.
std::vector<std::string> with_program(std::vector<std::string> switches) {
    switches.insert(switches.begin(), "zobrik");
    return switches;
}

TEST(ApplySwitches, SwitchesWorkOnWhatTheIniFileSet) {
    struct Case {
        std::vector<std::string> switches;
        uint16_t limit, wrap_start, array_size;
        bool save, justify;
    };
    // "-40-J" is two switches in one argument: the limit falls to 40 and pulls the wrap start down
    // from 55 to 40. With -70 the start stays at 55. A limit of 400 does not fit arrays of 300,
    // which grow to 402.
    const Case cases[] = {
        {{}, 60, 55, 300, false, false},
        {{"-B"}, 60, 55, 300, true, false},
        {{"-70"}, 70, 55, 300, false, false},
        {{"-40-J"}, 40, 40, 300, false, true},
        {{"-400"}, 400, 55, 402, false, false},
        {{"-J", "-U"}, 10000, 5, 300, false, false},
    };
    for (const Case& c : cases) {
        Settings value = loaded_from_ini();
        EXPECT_TRUE(apply_switches(value, with_program(c.switches)));
        // The first row has no switches, and front() on an empty vector is undefined.
        const std::string label = c.switches.empty() ? "none" : c.switches.front();
        EXPECT_EQ(value.engine.MaxLineLength, c.limit) << label;
        EXPECT_EQ(value.engine.MinWrapStartLength, c.wrap_start) << label;
        EXPECT_EQ(value.engine.ArraySize, c.array_size) << label;
        EXPECT_EQ(value.SaveOriginal, c.save) << label;
        EXPECT_EQ(value.engine.justify, c.justify) << label;
        EXPECT_EQ(value.engine.MaxAdjacentBlankLines, 3) << "untouched by " << label;
    }
}

}  // namespace
}  // namespace zobrik
