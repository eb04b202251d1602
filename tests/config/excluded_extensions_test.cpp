// Which file names the [Exclude] list keeps from being cleaned.
#include "config/excluded_extensions.h"

#include <gtest/gtest.h>

#include "config/settings.h"

namespace zobrik::test {
namespace {

struct CompareCase {
    const char* extension;
    const char* entry;
    int sign;  // of the result
};

class CompareExtension : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareExtension, MatchesWholeExtensionsAndWildcards) {
    const CompareCase& c = GetParam();
    const int result = compare_extension(c.extension, c.entry);
    // Reduces the result to -1, 0 or 1, since only its sign is fixed, not its size.
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.extension << " against " << c.entry;
}

INSTANTIATE_TEST_SUITE_P(
    Extensions, CompareExtension,
    ::testing::Values(
        CompareCase{"EXE", "EXE", 0}, CompareCase{"EXE", "EXF", -1}, CompareCase{"EXF", "EXE", 1},
        CompareCase{"EX", "EXE", -1}, CompareCase{"EXE", "EX", 1},
        CompareCase{"SQLITE3", "SQLITE3", 0}, CompareCase{"SQLITE", "SQLITE3", -1},
        CompareCase{"DOCX", "DOC", 1}, CompareCase{"BAK", "B??", 0}, CompareCase{"BA", "B??", 0},
        CompareCase{"B", "B??", 0}, CompareCase{"BAKE", "B??", 1}, CompareCase{"BAK", "?AK", 0},
        CompareCase{"B", "?AK", -1}, CompareCase{"DOCX", "D*", 0}, CompareCase{"D", "D*", 0},
        CompareCase{"ANY", "*", 0}, CompareCase{"C", "D*", -1}, CompareCase{"\xC4X", "\xC4X", 0}));

class IsExcluded : public ::testing::Test {
  protected:
    // The qualified name is needed: inside the class the plain name finds this member, which takes
    // no list.
    bool is_excluded(std::string_view name) const { return zobrik::is_excluded(name, list_); }
    // Literal and wildcard entries are mixed and out of alphabetical order.
    const ExcludedExtensions list_{
        {"EXE", "TAR", "?XE", "GZ", "B??", "SQLITE3", "PROFILE", "7*", "DOCX"}};
};

TEST_F(IsExcluded, LooksAtTheTextAfterTheLastDot) {
    struct {
        const char* name;
        bool excluded;
    } const cases[] = {
        {"setup.exe", true},     {"SETUP.EXE", true},
        {"Setup.Exe", true},     {"notes.txt", false},
        {"backup.tar.gz", true}, {"source.gz.txt", false},
        {"README", false},       {".profile", false},
        {"dir.d/README", false}, {"dir.exe/notes.txt", false},
        {"name.", false},        {"db.sqlite3", true},
        {"db.sqlite", false},    {"old.bak", true},
        {"old.b", true},         {"old.bake", false},
        {"doc.docx", true},      {"doc.doc", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(is_excluded(c.name), c.excluded) << c.name;
}

// Entries beginning with "?" or "*" sort before the letters, where a binary
// search for a letter never looks; they must still exclude.
TEST_F(IsExcluded, WildcardEntriesAnywhereInTheListCount) {
    EXPECT_TRUE(is_excluded("run.axe"));  // only ?XE matches
    EXPECT_TRUE(is_excluded("pack.7z"));  // only 7* matches
    EXPECT_TRUE(is_excluded("pack.7zip"));
    // The 7 in 7* must come first in the extension.
    EXPECT_FALSE(is_excluded("pack.z7"));
}

TEST(IsExcludedEmpty, NothingExcludedWithoutAList) {
    EXPECT_FALSE(is_excluded("setup.exe", ExcludedExtensions()));
    // A list that has entries but no match excludes nothing either.
    EXPECT_FALSE(is_excluded("setup.exe", ExcludedExtensions({"COM"})));
}

}  // namespace
}  // namespace zobrik::test
