// How the switches set the settings.
#include "run/options.h"

#include <gtest/gtest.h>

#include "base/text_format.h"
#include "config/settings.h"

namespace zobrik {
namespace {

struct LimitCase {
    std::vector<std::string> args;
    uint16_t limit, wrap_start, array_size, justify;
};

class SwitchSettings : public ::testing::TestWithParam<LimitCase> {};

TEST_P(SwitchSettings, SetTheLimitsAsGiven) {
    std::vector<std::string> args{"zobrik"};
    for (const auto& a : GetParam().args)
        args.push_back(a);
    // Each case starts from the defaults, a limit of 75, a wrap start of 65 and an array of 1024,
    // so a number unlike these comes from the switches.
    Settings value;
    ASSERT_TRUE(apply_switches(value, args));
    EXPECT_EQ(value.engine.MaxLineLength, GetParam().limit);
    EXPECT_EQ(value.engine.MinWrapStartLength, GetParam().wrap_start);
    EXPECT_EQ(value.engine.ArraySize, GetParam().array_size);
    EXPECT_EQ(value.engine.justify, GetParam().justify != 0);
}

// The array grows only when the limit plus 2 exceeds it: -2000 gives 2002, and -65533 gives 65535,
// the most 16 bits hold. -U leaves it at 1024 and turns justification off in either order. After
// -U, -70 brings the limit back but the wrap start stays 5, which is already below 70. A dash
// inside a name, as in NOTES-60.TXT, starts no switch.
INSTANTIATE_TEST_SUITE_P(Options, SwitchSettings,
                         ::testing::Values(LimitCase{{"-40"}, 40, 40, 1024, 0},
                                           LimitCase{{"-2000"}, 2000, 65, 2002, 0},
                                           LimitCase{{"-65533"}, 65533, 65, 65535, 0},
                                           LimitCase{{"-75-J-R"}, 75, 65, 1024, 1},
                                           LimitCase{{"-U", "-J"}, 10000, 5, 1024, 0},
                                           LimitCase{{"-J", "-U"}, 10000, 5, 1024, 0},
                                           LimitCase{{"-U", "-70"}, 70, 5, 1024, 0},
                                           LimitCase{{"-70", "-U"}, 10000, 5, 1024, 0},
                                           LimitCase{{"NOTES.TXT", "-60"}, 60, 60, 1024, 0},
                                           LimitCase{{"NOTES-60.TXT"}, 75, 65, 1024, 0}));

TEST(Options, FlagsInEitherCaseAndTheDashOfBackup) {
    struct Case {
        std::vector<std::string> args;
        uint16_t save, subdirs, prompt, count, record;
    };
    // The dash right after B belongs to it and means off, so -B--S reads as -B- and then -S,
    // giving save 0 and subdirs 1. When B is given twice, the last one counts.
    const Case cases[] = {
        {{"-s"}, 1, 1, 0, 0, 0},        {{"-P-c"}, 1, 0, 1, 1, 0},
        {{"-r", "-B-"}, 0, 0, 0, 0, 1}, {{"-B-", "-B"}, 1, 0, 0, 0, 0},
        {{"-B", "-B-"}, 0, 0, 0, 0, 0}, {{"-B--S"}, 0, 1, 0, 0, 0},
        {{"-b-"}, 0, 0, 0, 0, 0},       {{"-S", "x.txt", "-R"}, 1, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"zobrik"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Settings value;
        const std::string what = ::testing::PrintToString(c.args);
        ASSERT_TRUE(apply_switches(value, args)) << what;
        EXPECT_EQ(value.SaveOriginal, c.save != 0) << what;
        EXPECT_EQ(value.search_subdirs, c.subdirs != 0) << what;
        EXPECT_EQ(value.prompt_each, c.prompt != 0) << what;
        EXPECT_EQ(value.count_only, c.count != 0) << what;
        EXPECT_EQ(value.record_changes, c.record != 0) << what;
    }
}

// The day fills bits 0 to 4, the month bits 5 to 8 and the years since 1980 the seven bits above.
// With month and day in range the fields cannot overlap, so a sum does the work of shifts: 2
// January 1995 is 15 * 512 + 32 + 2 = 7714. The last year that fits is 2107, 127 after 1980.
uint16_t packed(int year, int month, int day) {
    return static_cast<uint16_t>((year - 1980) * 512 + month * 32 + day);
}

TEST(Options, DateSwitchReadsMonthDayAndYear) {
    struct Case {
        const char* text;  // after the letter D
        uint16_t date;
    };
    // Two-digit years from 80 to 99 fall in the 1900s and 00 to 79 in the 2000s, so 79 is 2079.
    // The colon may be missing or doubled, and leading zeros do not change a number: 0094 is still
    // the year 94.
    const Case cases[] = {
        {":1-2-95", packed(1995, 1, 2)},     {":01-02-00", packed(2000, 1, 2)},
        {":12-31-79", packed(2079, 12, 31)}, {"12-25-94", packed(1994, 12, 25)},
        {"::12-25-94", packed(1994, 12, 25)}, {":12-25-80", packed(1980, 12, 25)},
        {":12-25-1994", packed(1994, 12, 25)}, {":1-1-1980", packed(1980, 1, 1)},
        {":12-31-2107", packed(2107, 12, 31)}, {":2-29-96", packed(1996, 2, 29)},
        {":2-29-2000", packed(2000, 2, 29)},  {":4-30-94", packed(1994, 4, 30)},
        {":0012-0025-0094", packed(1994, 12, 25)},
    };
    for (const Case& c : cases) {
        uint16_t date = 0;
        std::size_t end = 0;
        EXPECT_TRUE(parse_date_switch(c.text, date, end)) << c.text;
        EXPECT_EQ(date, c.date) << c.text;
        // end must reach the end of the text, which shows that no part of the date was left over.
        EXPECT_EQ(end, std::string(c.text).size()) << c.text;
    }
    // Three numbers, each in its range, and nothing else.
    for (const char* bad :
         {":0-5-94", ":12-0-94", ":12-25", "", ":", ":1-1-2108", ":1-1-1979", ":13-40-94",
          ":13-1-94", ":12-32-94", ":2-29-95", ":2-30-96", ":4-31-94", ":2-29-2100", ":12-25-J",
          ":J-25-94", ":12--94", ":1-65536-95", ":65548-1-95", ":12-25-19994", ":1-1-100",
          ":1-1-1900", ": 1-2-95", ":+1-2-95", ":1-2-+95", ":1-2- 95", ":12-25-94x", ":12/25/94",
          ":12-25-94.", "-12-25-94"}) {
        // 65548 is 12 modulo 65536, so a month cut to 16 bits without a check would pass as
        // December. 2100 is no leap year, though 2000 is. A year of 100 is neither two digits nor
        // within 1980 to 2107. Signs and blanks are refused too, which a call such as strtol would
        // let through.
        uint16_t date = 0;
        std::size_t end = 0;
        EXPECT_FALSE(parse_date_switch(bad, date, end)) << bad;
    }
}

TEST(Options, ABadSwitchFailsWithCodeOneAndItsMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"zobrik", "-x"}, "Unknown option: -x"},
        {{"zobrik", "-J", "-70000"}, "Line limit too large: -70000"},
        {{"zobrik", "-D:13-1-95"}, "Bad date in switch -D (give it as -D:mm-dd-yy)"},
    };
    for (const Case& c : cases) {
        Settings value;
        const Status applied = apply_switches(value, c.args);
        // failure() is read below, so a success must end the test here.
        ASSERT_FALSE(applied) << c.message;
        EXPECT_EQ(applied.failure().exit_code, kExitBadSwitch);
        EXPECT_EQ(format_message(applied.failure().message, applied.failure().argument), c.message);
    }
}

TEST(Options, TheDateBelongsToItsSwitchAndFurtherSwitchesFollow) {
    Settings value;
    // The date takes the first two dashes after the colon; the third opens -J.
    ASSERT_TRUE(apply_switches(value, {"zobrik", "-D:12-25-94-J-R"}));
    EXPECT_TRUE(value.date_filter);
    EXPECT_EQ(value.from_date, packed(1994, 12, 25));
    EXPECT_TRUE(value.engine.justify);
    EXPECT_TRUE(value.record_changes);
}

TEST(Options, TheDateEndsWhereTheNextSwitchBegins) {
    uint16_t date = 0;
    std::size_t end = 0;
    ASSERT_TRUE(parse_date_switch(":12-25-94-J", date, end));
    EXPECT_EQ(date, packed(1994, 12, 25));
    // One colon and eight characters of date: 9 is the index of the dash that opens -J.
    EXPECT_EQ(end, 9u);
}

TEST(Options, HelpIsAskedOnlyInSwitchArguments) {
    const std::vector<std::vector<std::string>> asks = {
        {"z", "-h"}, {"z", "-?"}, {"z", "a", "-H"}, {"z", "-J-h"}, {"z", "-h", "--"}};
    // --help does not count here, since long_option_request answers for the long forms. After --
    // even -h is a file name.
    const std::vector<std::vector<std::string>> does_not = {
        {"z"},         {"z", "x-h.txt"},    {"z", "-J"},          {"z", "-D:1-1-94"},
        {"z", "help"}, {"z", "--", "-h"},   {"z", "--help"},      {"z", "--version"},
        {"z", "-J", "--", "-?"}};
    for (const auto& args : asks)
        EXPECT_TRUE(asks_for_help(args)) << ::testing::PrintToString(args);
    for (const auto& args : does_not)
        EXPECT_FALSE(asks_for_help(args)) << ::testing::PrintToString(args);
    EXPECT_FALSE(asks_for_help({"-h"})) << "element 0 is the program";
}

TEST(Options, LongOptionsBeforeTheEndOfSwitches) {
    struct Case {
        std::vector<std::string> args;
        LongOption request;
    };
    // The first request from the left decides, and a short -h or -? is one too: a long option
    // after it gives None. Long names must match whole and in lower case.
    const Case cases[] = {
        {{"--help"}, LongOption::Help},
        {{"--version"}, LongOption::Version},
        {{"*.txt", "-J", "--version"}, LongOption::Version},
        {{"--version", "--help"}, LongOption::Version},
        {{"--help", "--version"}, LongOption::Help},
        {{"--help", "-h"}, LongOption::Help},
        {{"-h", "--help"}, LongOption::None},  // the short request, written first
        {{"-J-?", "--version"}, LongOption::None},
        {{"--", "--help"}, LongOption::None},  // a file of that name
        {{"x", "--", "--version"}, LongOption::None},
        {{"--Help"}, LongOption::None},
        {{"--versions"}, LongOption::None},
        {{"-version"}, LongOption::None},
        {{}, LongOption::None},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"zobrik"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(long_option_request(args), c.request) << ::testing::PrintToString(c.args);
    }
    EXPECT_EQ(long_option_request({"--help"}), LongOption::None) << "element 0 is the program";
}

TEST(Options, FileArgumentsAreThoseWithoutSwitchesAndEveryOneAfterTheEnd) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> files;
    };
    // Only the first -- is dropped; a second one is a file name like the rest. A lone - is not
    // taken as a file.
    const Case cases[] = {
        {{"a.txt", "-J", "b.txt"}, {"a.txt", "b.txt"}},
        {{"-J", "--", "-odd.txt", "--", "c"}, {"-odd.txt", "--", "c"}},
        {{"a", "--"}, {"a"}},
        {{"--", "--help", "-h"}, {"--help", "-h"}},
        {{"x-y.txt", "-"}, {"x-y.txt"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"zobrik"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(file_arguments(args), c.files) << ::testing::PrintToString(c.args);
    }
}

TEST(Options, SwitchesEndAtTheDoubleDash) {
    Settings value;
    // 99-99-99 is no date and would fail the call, so success alone already shows that the
    // switches after -- were not read.
    ASSERT_TRUE(apply_switches(value, {"zobrik", "-R", "--", "-J", "-40", "-D:99-99-99", "-Z"}));
    EXPECT_TRUE(value.record_changes);
    EXPECT_FALSE(value.engine.justify);
    EXPECT_EQ(value.engine.MaxLineLength, 75);
    EXPECT_FALSE(value.date_filter);
}

}  // namespace
}  // namespace zobrik
