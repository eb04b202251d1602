// The INI reader: which line of the file answers a lookup, and what it says.
#include "config/ini_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "support/scoped_temp_dir.h"

namespace zobrik::test {
namespace {

using namespace std::string_literals;

// No case below has this text as a value, so getting it back can only mean that the lookup fell to
// its default. An entry with an empty value stays distinct from a missing one for the same reason.
const std::string kDefault = "<default>";
// The longest line that still counts as readable text. Cases put a semicolon in front of it to
// reach 127 characters, one too many, or cut a few characters off to make room for a key and stay
// at exactly 126.
const std::string k126(126, 'v');
// 250 comment lines of 80 bytes: more than one read from the disk.
const std::string kCommentLines = [] {
    std::string text;
    // Each line is 79 characters without its line end, well under the limit of 126, so the block
    // of 20000 bytes adds distance without ending the readable text.
    for (int n = 0; n < 250; ++n)
        text += ";" + std::string(78, 'c') + "\n";
    return text;
}();

struct LookupCase {
    const char* name;
    std::string file;
    const char* section;
    const char* key;
    std::string expected;  // kDefault when the key counts as missing
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LookupCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.name;
}

class StringLookup : public ::testing::TestWithParam<LookupCase> {
  protected:
    ScopedTempDir dir;
    PosixFileSystem fs{failing_device_policy()};
};

// The file read from the disk, which stops reading where the readable text
// ends, and the same bytes given in memory answer alike.
TEST_P(StringLookup, FindsTheEntryThatTheFileHolds) {
    const LookupCase& c = GetParam();
    const std::string path = dir.file("ZOBRIK.INI");
    write_file(path, c.file);
    // The list holds both readings of the same bytes, so one set of expectations covers the two
    // paths. Bytes such as NUL and Ctrl-Z reach both, because the case holds a std::string and not
    // a C string.
    for (const IniFile& ini : {IniFile::read(fs, path), IniFile::from_bytes(c.file)}) {
        std::string value;
        // The limit of 127 is more than a readable line can hold, so nothing is cut here and a
        // wrong value comes from the lookup itself. Cutting is tested apart, under
        // StringLookupLimits.
        const std::size_t length = profile_get_string(ini, c.section, c.key, kDefault, value, 127);
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(length, value.size());
    }
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique
// within one instantiation, so a new case needs a name of that form.
std::string case_name(const ::testing::TestParamInfo<LookupCase>& param_info) {
    return param_info.param.name;
}

// A section's body runs from its first matching header to the first empty line, and a further
// header does not stop it. With [A], One=1, [B], Key=2 the lookup of Key in A therefore gives 2,
// while an empty line before Key=2 gives the default. Header names match in either case and
// without their outer blanks, but a blank inside the name counts.
INSTANTIATE_TEST_SUITE_P(
    Sections, StringLookup,
    ::testing::Values(
        LookupCase{"plain_entry", "[A]\nKey=value\n", "A", "Key", "value"},
        LookupCase{"body_ends_at_first_empty_line", "[A]\nOne=1\n\nKey=2\n", "A", "Key", kDefault},
        LookupCase{"line_of_blanks_does_not_end_body", "[A]\nOne=1\n \t\nKey=2\n", "A", "Key", "2"},
        LookupCase{"next_header_does_not_end_body", "[A]\nOne=1\n[B]\nKey=2\n", "A", "Key", "2"},
        LookupCase{"section_after_empty_line", "[A]\nKey=1\n\n[B]\nKey=2\n", "B", "Key", "2"},
        LookupCase{"body_runs_to_end_of_file", "[A]\nOne=1\nKey=2", "A", "Key", "2"},
        LookupCase{"only_first_header_counts", "[A]\nOne=1\n\n[A]\nKey=2\n", "A", "Key", kDefault},
        LookupCase{"header_in_other_case", "[general]\nKey=1\n", "General", "Key", "1"},
        LookupCase{"header_with_trailing_blank", "[General] \nKey=1\n", "General", "Key", "1"},
        LookupCase{"header_with_leading_blank", " [General]\nKey=1\n", "General", "Key", "1"},
        LookupCase{"blanks_around_the_name", "[ \tGeneral ]\nKey=1\n", "General", "Key", "1"},
        LookupCase{"asked_name_with_blanks", "[General]\nKey=1\n", " GENERAL ", "Key", "1"},
        LookupCase{"name_inside_is_compared_whole", "[Gen eral]\nKey=1\n", "General", "Key",
                   kDefault},
        LookupCase{"other_name_in_other_case", "[generals]\nKey=1\n", "General", "Key",
                   kDefault},
        LookupCase{"byte_order_mark_passed_over", "\xEF\xBB\xBF[General]\nKey=1\n", "General",
                   "Key", "1"},
        LookupCase{"byte_order_mark_before_crlf", "\xEF\xBB\xBF[A]\r\nKey=2\r\n", "A", "Key", "2"},
        // The mark is no character of the first line, however long the
        // file: the entry lies past the first read from the disk.
        LookupCase{"byte_order_mark_before_a_line_of_126",
                   "\xEF\xBB\xBF;" + k126.substr(1) + "\n" +
                       kCommentLines +
                       "[A]\nKey=1\n",
                   "A", "Key", "1"},
        LookupCase{"mark_only_at_the_start", "[A]\n\xEF\xBB\xBFKey=1\nKey=2\n", "A", "Key", "2"},
        LookupCase{"half_a_mark_is_text", "\xEF\xBB[General]\nKey=1\n", "General", "Key",
                   kDefault},
        LookupCase{"missing_section", "[A]\nKey=1\n", "B", "Key", kDefault},
        LookupCase{"empty_file", "", "A", "Key", kDefault},
        LookupCase{"crlf_line_ends", "[A]\r\nOne=1\r\nKey=2\r\n\r\nLast=3\r\n", "A", "Key", "2"},
        LookupCase{"crlf_empty_line_ends_body", "[A]\r\n\r\nKey=2\r\n", "A", "Key", kDefault},
        LookupCase{"ctrl_z_ends_the_text", "[A]\nKey=v\x1aOther=w\n", "A", "Key", "v"},
        LookupCase{"nothing_after_ctrl_z", "[A]\nOne=v\x1a\nKey=w\n", "A", "Key", kDefault},
        LookupCase{"header_repeated_in_body", "[S]\nA=1\n[S]\nB=2\n", "S", "B", "2"},
        LookupCase{"other_section_between", "[S]\nA=1\n\n[T]\nB=4\n\n[S]\nB=2\n", "S", "B",
                   kDefault}),
    case_name);

// A key matches when the entry's key begins with the asked one, and the first match in file order
// wins: asking for Skip1 where Skip10=ten stands above Skip1=one gives ten. Numbered keys must
// therefore stand in rising order in a file. Blanks around the key are dropped, but those after
// the equals sign belong to the value, so "Key = v" gives " v".
INSTANTIATE_TEST_SUITE_P(
    Entries, StringLookup,
    ::testing::Values(
        LookupCase{"key_matches_as_prefix", "[S]\nSkip10=ten\nSkip1=one\n", "S", "Skip1", "ten"},
        LookupCase{"first_entry_wins", "[S]\nKey=1\nKey=2\n", "S", "Key", "1"},
        LookupCase{"later_duplicate_below_other_key", "[S]\nSkip2=first\nSkip1=a\nSkip2=second\n",
                   "S", "Skip2", "first"},
        LookupCase{"key_in_other_case", "[S]\nkey=1\n", "S", "Key", "1"},
        LookupCase{"key_asked_in_other_case", "[S]\nMaxLineLength=60\n", "S", "maxlinelength",
                   "60"},
        LookupCase{"blanks_before_the_key", "[S]\n \tKey=v\n", "S", "Key", "v"},
        LookupCase{"asked_key_with_blanks", "[S]\nKey=v\n", "S", " Key ", "v"},
        LookupCase{"prefix_in_other_case", "[S]\nkeys=1\nKEY=2\n", "S", "Key", "1"},
        LookupCase{"blank_inside_the_key", "[S]\nMax Line=1\nMaxLine=2\n", "S", "MaxLine", "2"},
        LookupCase{"comment_passed_over", "[S]\n;Key=1\nKey=2\n", "S", "Key", "2"},
        LookupCase{"value_after_first_equals", "[S]\nKey=a=b\n", "S", "Key", "a=b"},
        LookupCase{"blanks_of_value_kept", "[S]\nKey=  a b \t\n", "S", "Key", "  a b \t"},
        LookupCase{"blank_before_equals", "[S]\nKey = v\n", "S", "Key", " v"},
        LookupCase{"empty_value_is_not_default", "[S]\nKey=\n", "S", "Key", ""},
        LookupCase{"line_without_equals_is_no_entry", "[S]\nKey words here\nKey=2\n", "S", "Key",
                   "2"},
        LookupCase{"only_line_without_equals", "[S]\nKey\n", "S", "Key", kDefault},
        LookupCase{"lone_cr_is_a_character", "[S]\nKey=a\rb\n", "S", "Key", "a\rb"},
        LookupCase{"line_of_126_is_read", "[S]\nKey=" + k126.substr(4) + "\n", "S", "Key",
                   k126.substr(4)}),
    case_name);

// A line over 126 characters, and a NUL byte, end the readable text.
INSTANTIATE_TEST_SUITE_P(
    BadText, StringLookup,
    ::testing::Values(
        LookupCase{"long_line_ends_search", "[S]\n;" + k126 + "\nKey=1\n", "S", "Key", kDefault},
        LookupCase{"entry_before_long_line", "[S]\nKey=1\n;" + k126 + "\n", "S", "Key", "1"},
        LookupCase{"long_line_before_header", ";" + k126 + "\n[S]\nKey=1\n", "S", "Key", kDefault},
        LookupCase{"long_entry_line_is_no_entry", "[S]\nKey=" + k126 + "\n", "S", "Key", kDefault},
        LookupCase{"long_last_line_without_end", "[S]\nKey=" + k126, "S", "Key", kDefault},
        LookupCase{"nul_ends_search", "[S]\nOne=1\n\0\nKey=1\n"s, "S", "Key", kDefault},
        LookupCase{"entry_before_nul", "[S]\nKey=1\n\0junk"s, "S", "Key", "1"},
        LookupCase{"binary_file",
                   "\x7f"
                   "ELF\x02\x01\x01\0\0\0\0[S]\nKey=1\n"s,
                   "S", "Key", kDefault}),
    case_name);

// The limit counts the characters kept, with no room set aside for a terminator: 3 of "abcdef"
// leaves "abc". The default is cut by the same rule, and the returned length is the one after
// cutting.
TEST(StringLookupLimits, ValueAndDefaultAreCutToTheLimit) {
    const IniFile ini = IniFile::from_bytes("[S]\nKey=abcdef\n");
    std::string value;
    EXPECT_EQ(profile_get_string(ini, "S", "Key", "", value, 3), 3u);
    EXPECT_EQ(value, "abc");
    EXPECT_EQ(profile_get_string(ini, "S", "Missing", "wxyz", value, 2), 2u);
    EXPECT_EQ(value, "wx");
}

TEST(StringLookupLimits, MissingFileOrDirectoryGivesDefaults) {
    ScopedTempDir dir;
    PosixFileSystem fs(failing_device_policy());
    std::string value;
    profile_get_string(IniFile::read(fs, dir.file("none.ini")), "S", "Key", "dflt", value, 127);
    EXPECT_EQ(value, "dflt");
    write_file(dir.file("S"), "[S]\nKey=1\n");
    // Here the path names the directory itself, which exists but has no bytes to read as a file.
    // The lookup has to end in the default just as it does for a missing file.
    profile_get_string(IniFile::read(fs, dir.path()), "S", "Key", "dflt", value, 127);
    EXPECT_EQ(value, "dflt");
    // A file that can't be read must not turn a number into 0; the caller's own default comes
    // back.
    EXPECT_EQ(profile_get_int(IniFile::read(fs, dir.file("none.ini")), "S", "Key", 75), 75);
}

// A file far longer than one read, with entries on both sides of where the
// reads meet.
TEST(StringLookupLimits, LongFilesAreReadToTheirEnd) {
    ScopedTempDir dir;
    PosixFileSystem fs(failing_device_policy());
    // Built with append: GCC 12 warns falsely about "r" + std::to_string(n).
    const auto numbered = [](std::string text, int n) { return text.append(std::to_string(n)); };
    std::string file = "[S]\n";
    // Rising order matters because keys match as prefixes: Skip1 has to stand above Skip10 and
    // Skip1000, or asking for it would find one of those. The whole file comes to 42790 bytes.
    for (int n = 1; n <= 3000; ++n)
        file += numbered("Skip", n) + "=" + numbered("r", n) + "\n";
    write_file(dir.file("ZOBRIK.INI"), file);
    const IniFile ini = IniFile::read(fs, dir.file("ZOBRIK.INI"));
    // The first and last entries show that neither end is lost, and those between them lie deep in
    // the file, where a line split between two reads would come back damaged or missing.
    for (int n : {1, 1500, 1700, 2999, 3000}) {
        std::string value;
        profile_get_string(ini, "S", numbered("Skip", n), "", value, 127);
        EXPECT_EQ(value, numbered("r", n));
    }
}

struct NumberCase {
    const char* name;
    std::string value_line;  // the entry line, or "" for none
    // The result is a signed 16-bit number, so a file value above 32767 shows up here as negative:
    // 40000 becomes 40000 - 65536 = -25536.
    int16_t expected;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << c.name;
}

// It adds nothing to its base; the class exists to give the suite a name and a parameter type.
class NumberLookup : public ::testing::TestWithParam<NumberCase> {};

std::string number_case_name(const ::testing::TestParamInfo<NumberCase>& param_info) {
    return param_info.param.name;
}

TEST_P(NumberLookup, ReadsDecimalsIntoSixteenBits) {
    const NumberCase& c = GetParam();
    ScopedTempDir dir;
    const std::string path = dir.file("ZOBRIK.INI");
    write_file(path, "[General]\n" + c.value_line + "\n");
    PosixFileSystem fs(failing_device_policy());
    // The default of 75 differs from 0, which tells a key that gave no value from text that was
    // read as a number and came to 0.
    EXPECT_EQ(profile_get_int(IniFile::read(fs, path), "General", "MaxLineLength", 75), c.expected);
}

// An empty value gives the default, but a value of blanks is read and comes to 0. Reading passes
// leading blanks, takes a sign and stops at the first character that is no digit, so "+72cols" is
// 72. Positive numbers are held at 65535, which is -1 in 16 signed bits, and negative ones at
// -32768, so 70000 does not wrap round to 4464.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberLookup,
    ::testing::Values(NumberCase{"leading_blank", "MaxLineLength= 70", 70},
                      NumberCase{"empty_value_gives_default", "MaxLineLength=", 75},
                      NumberCase{"missing_key_gives_default", "Other=1", 75},
                      NumberCase{"blanks_only_read_as_zero", "MaxLineLength=  ", 0},
                      NumberCase{"not_a_number", "MaxLineLength=wide", 0},
                      NumberCase{"digits_up_to_other", "MaxLineLength=+72cols", 72},
                      NumberCase{"tab_and_sign", "MaxLineLength=\t-1", -1},
                      NumberCase{"unsigned_range_kept", "MaxLineLength=40000",
                                 static_cast<int16_t>(40000 - 65536)},
                      NumberCase{"largest_16_bit", "MaxLineLength=65535", -1},
                      NumberCase{"too_large_held_at_top", "MaxLineLength=70000", -1},
                      NumberCase{"far_too_large_held_at_top", "MaxLineLength=99999999999999999999",
                                 -1},
                      NumberCase{"too_small_held_at_bottom", "MaxLineLength=-70000", -32768}),
    number_case_name);

}  // namespace
}  // namespace zobrik::test
