// Extensions and the excluded-extension list.
#include "run/exclusions.h"

#include <gtest/gtest.h>

#include "config/settings.h"

namespace zobrik {
namespace {

// A dot at the very start opens no extension but a later one does: .profile gives "" while
// .notes.txt gives txt. A name with no dot and one ending in a dot both give the empty text.
TEST(Exclusions, ExtensionIsAfterTheLastDotButALeadingDotStartsNone) {
    const std::pair<const char*, const char*> cases[] = {
        {"LOG.CAP", "CAP"},          {"README", ""},     {".profile", ""},
        {".notes.txt", "txt"},       {"a.tar.gz", "gz"}, {"trail.", ""},
        {"V1.0.LONGEXT", "LONGEXT"},
    };
    for (const auto& [name, extension] : cases)
        EXPECT_EQ(file_extension(name), extension) << name;
}

TEST(Exclusions, CompareExtension) {
    struct Case {
        const char* extension;
        const char* entry;
        int sign;  // of the result
    };
    const Case cases[] = {
        {"BAK", "BAK", 0},  {"BAK", "B??", 0}, {"BAK", "B*", 0},   {"BAK", "*", 0},
        {"B", "B??", 0},    {"BA", "B?K", -1}, {"BAK", "BAT", -1}, {"BAT", "BAK", 1},
        {"BAKX", "BAK", 1}, {"BA", "BAK", -1}, {"HTML", "HTM", 1}, {"HTML", "HTML", 0},
        {"EXE", "E?E", 0},
    };
    for (const Case& c : cases) {
        const int result = compare_extension(c.extension, c.entry);
        // Only the sign is compared, so a result of 7 counts as 1 - 0 = 1 and one of -3 as 0 - 1 =
        // -1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.extension << " / " << c.entry;
    }
}

TEST(Exclusions, EveryEntryCountsWhateverItsPlaceInTheList) {
    reset_settings();
    // Sorted as the settings keep it; a binary search would pass B?? by for BZZ.
    text_lists.excluded_extensions = {"B??", "BAT", "CAP", "DOC", "EXE"};
    for (const char* name : {"x.BZZ", "x.bak", "y.Doc", "z.exe", "x.B"})
        EXPECT_TRUE(is_excluded(name)) << name;
    // .bak has no extension, x.CAPS runs past CAP and x.DO stops short of DOC.
    for (const char* name : {"x.TXT", "README", ".bak", "x.CAPS", "x.DO"})
        EXPECT_FALSE(is_excluded(name)) << name;
    text_lists.excluded_extensions.clear();
    EXPECT_FALSE(is_excluded("x.BAK"));
    reset_settings();
}

}  // namespace
}  // namespace zobrik
