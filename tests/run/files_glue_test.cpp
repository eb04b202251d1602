// The settings as the run hands them on: the INI file's values, then the
// switches over them, then the run's copy that the engine reads.
#include "run/files_glue.h"

#include <gtest/gtest.h>

#include "config/ini_reader.h"
#include "run/options.h"

namespace zobrik {
namespace {

// SepChar=| sets the separator that splits exe|com further down, and Selected=Svc names the
// section FullLine is read from. Values such as the limit of 60 differ from the defaults (75
// there), so one that gets lost on the way shows.
const char* const kIni =
    "[General]\nTwoSpaceTest=off\nSaveOriginal=off\nSepChar=|\nMaxLineLength=60\n"
    "MinWrapStartLength=55\nMaxAdjacentBlankLines=3\nArraySize=300\nMinHangingIndent=9\n\n"
    "[Services]\nSelected=Svc\n\n[Svc]\nFullLine=off\nSkip1=More?\n\n"
    "[Exclude]\nPrograms=exe|com\n\n[ParLeaders]\nLeader1=>\n\n[OneSpaceList]\nWord1=Mr.\n\n"
    "[ProgLineDetectChars]\nAtStart=#\nAtEnd=;\nNumbers=on\nFTComments=on\n";

Settings loaded_from_ini() {
    SettingsQuestions no_one;
    Result<LoadedSettings> loaded = load_settings_from(IniFile::from_bytes(kIni), no_one);
    // A throw ends the calling test; ASSERT_TRUE cannot be used here, because it returns without a
    // value.
    if (!loaded) throw std::runtime_error("the INI text does not load");
    return loaded->settings;
}

std::vector<std::string> with_program(std::vector<std::string> switches) {
    // The vector is this function's own copy, so the case's list stays as written. The program's
    // name must come first, since element 0 is not read as a switch.
    switches.insert(switches.begin(), "zobrik");
    return switches;
}

TEST(ApplySwitches, SwitchesWorkOnWhatTheIniFileSet) {
    struct Case {
        std::vector<std::string> switches;
        uint16_t limit, wrap_start, array_size;
        bool save, justify;
    };
    // A limit below the wrap start pulls it down: -40 turns 55 into 40, while -70 leaves 55. A
    // limit too large for the array raises the array to limit + 2, so -400 turns 300 into 402. -U
    // gives 10000 and 5, leaves the array at 300 and wins over -J.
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
        const std::string label = c.switches.empty() ? "none" : c.switches.front();
        EXPECT_EQ(value.engine.MaxLineLength, c.limit) << label;
        EXPECT_EQ(value.engine.MinWrapStartLength, c.wrap_start) << label;
        EXPECT_EQ(value.engine.ArraySize, c.array_size) << label;
        EXPECT_EQ(value.SaveOriginal, c.save) << label;
        EXPECT_EQ(value.engine.justify, c.justify) << label;
        EXPECT_EQ(value.engine.MaxAdjacentBlankLines, 3) << "untouched by " << label;
    }
}

TEST(InstallSettings, EveryValueReachesTheRunsCopy) {
    Settings value = loaded_from_ini();
    EXPECT_TRUE(apply_switches(value, with_program({"-S", "-C", "-P", "-R", "-J", "-D:12-25-94"})));
    install_settings(value);
    EXPECT_EQ(settings.SaveOriginal, 0);
    EXPECT_EQ(settings.search_subdirs, 1);
    EXPECT_EQ(settings.count_only, 1);
    EXPECT_EQ(settings.prompt_each, 1);
    EXPECT_EQ(settings.record_changes, 1);
    EXPECT_EQ(settings.justify, 1);
    EXPECT_EQ(settings.date_filter, 1);
    // The years since 1980 start at bit 9, the month at bit 5 and the day at bit 0: 14, 12 and 25
    // pack to 7168 + 384 + 25 = 7577.
    EXPECT_EQ(settings.from_date, (14 << 9) | (12 << 5) | 25);
    EXPECT_EQ(settings.TwoSpaceTest, 0);
    EXPECT_EQ(settings.FullLine, 0);
    EXPECT_EQ(settings.MaxLineLength, 60);
    EXPECT_EQ(settings.MinWrapStartLength, 55);
    EXPECT_EQ(settings.MaxAdjacentBlankLines, 3);
    EXPECT_EQ(settings.ArraySize, 300);
    EXPECT_EQ(settings.MinHangingIndent, 9);
    EXPECT_EQ(text_lists.name_separators, "|");
    // The list separators are the INI file's SepChar with a blank and a tab added.
    EXPECT_EQ(text_lists.list_separators, "| \t");
    EXPECT_EQ(text_lists.service_section, "Svc");
    // exe|com comes back in capitals and sorted.
    EXPECT_EQ(text_lists.excluded.entries(), (std::vector<std::string>{"COM", "EXE"}));
    EXPECT_EQ(text_lists.par_leaders, std::vector<std::string>{">"});
    EXPECT_EQ(text_lists.one_space_words, std::vector<std::string>{"Mr."});
    EXPECT_EQ(text_lists.at_start, "#");
    EXPECT_EQ(text_lists.at_end, ";");
    EXPECT_EQ(text_lists.Numbers, 1);
    EXPECT_EQ(text_lists.FTComments, 1);

    // A second install leaves nothing of the first behind.
    install_settings(Settings{});
    EXPECT_EQ(settings.SaveOriginal, 1);
    EXPECT_EQ(settings.search_subdirs, 0);
    EXPECT_EQ(settings.MaxLineLength, 75);
    EXPECT_TRUE(text_lists.excluded.empty());
    EXPECT_TRUE(text_lists.par_leaders.empty());
    EXPECT_EQ(text_lists.Numbers, 0);
    // settings and text_lists are globals that outlive this test, so they are reset for the tests
    // that run after it.
    reset_settings();
}

}  // namespace
}  // namespace zobrik
