// The unified diff of --diff: its hunks are those that diff -u prints for
// the same two texts.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <cctype>
#include <string>

#include "run/preview.h"
#include "support/run_process.h"
#include "support/scoped_temp_dir.h"

namespace zobrik::test {
namespace {

// Numbered lines "first" to "last", each ended by "\n".
std::string numbered(int first, int last, const std::string& stem = "line ") {
    std::string text;
    for (int n = first; n <= last; ++n)
        text += stem + std::to_string(n) + "\n";
    return text;
}

// What follows the two header lines of a diff.
std::string hunks_of(const std::string& diff) {
    // Each turn moves at just past one line end: with the headers "--- a" and "+++ b" it goes from
    // 0 to 6 to 12. A text with fewer than two line ends, such as the empty diff of equal texts,
    // gives an empty result.
    std::size_t at = 0;
    for (int header = 0; header < 2 && at != std::string::npos; ++header) {
        at = diff.find('\n', at);
        if (at != std::string::npos) ++at;
    }
    return at == std::string::npos ? std::string() : diff.substr(at);
}

// The headers that diff prints carry the scratch files' paths and times, which change from run to
// run, so only the hunks are handed back.
std::string system_diff_hunks(const std::string& before, const std::string& after) {
    ScopedTempDir dir;
    write_file(dir.path() + "/before", before);
    write_file(dir.path() + "/after", after);
    const ProcessResult result =
        run_process("/usr/bin/diff", {"-u", dir.path() + "/before", dir.path() + "/after"});
    // diff ends with 0 for equal files, 1 for differing ones and 2 for trouble, so a diff that
    // could not do its work fails the test here.
    EXPECT_EQ(result.exit_code, before == after ? 0 : 1) << result.err;
    return hunks_of(result.out);
}

struct DiffCase {
    const char* name;
    std::string before;
    std::string after;
};

const DiffCase kDiffCases[] = {
    {"one line in the middle", numbered(1, 20),
     numbered(1, 9) + "line ten, changed\n" + numbered(11, 20)},
    {"changes far apart are two hunks", numbered(1, 30),
     "first\n" + numbered(2, 29) + "last\n"},
    {"changes six lines apart are one hunk", numbered(1, 20),
     numbered(1, 4) + "five\n" + numbered(6, 11) + "twelve\n" + numbered(13, 20)},
    {"changes seven lines apart are two hunks", numbered(1, 20),
     numbered(1, 4) + "five\n" + numbered(6, 12) + "thirteen\n" + numbered(14, 20)},
    {"a paragraph re-flowed", numbered(1, 3) + "a long line of many words here\nand more\n" +
         numbered(4, 8),
     numbered(1, 3) + "a long line of many\nwords here and more\n" + numbered(4, 8)},
    {"lines taken out at the start", numbered(1, 10), numbered(4, 10)},
    {"lines put in at the end", numbered(1, 5), numbered(1, 5) + "six\nseven\n"},
    {"lines put in after one line", "only\n", "only\nsecond\n"},
    {"everything taken out", numbered(1, 4), ""},
    {"text put into an empty file", "", numbered(1, 2)},
    {"one line replaced by one", "a\n", "b\n"},
    {"blank lines squeezed", "a\n\n\n\n\nb\nc\nd\ne\n", "a\n\nb\nc\nd\ne\n"},
    {"the old text has no final line end", numbered(1, 5) + "end", numbered(1, 5) + "end\n"},
    {"the new text has no final line end", numbered(1, 5) + "end\n", numbered(1, 4) + "end"},
    {"neither has one", numbered(1, 5) + "old end", numbered(1, 5) + "new end"},
    {"carriage returns stay in the lines", "a\r\nb\r\nc\r\n", "a\r\nB\r\nc\r\n"},
    {"repeated lines", "x\ny\nx\ny\nx\n", "x\nx\ny\nx\n"},
};

class UnifiedDiff : public ::testing::TestWithParam<DiffCase> {};

TEST_P(UnifiedDiff, HasTheHunksOfDiffU) {
    const DiffCase& c = GetParam();
    const std::string diff = unified_diff(c.before, c.after, "OLD.CAP", "NEW.CAP");
    // rfind from position 0 can match only at the start, so this asks whether the diff begins with
    // the two headers.
    ASSERT_EQ(diff.rfind("--- OLD.CAP\n+++ NEW.CAP\n", 0), 0u) << diff;
    EXPECT_EQ(hunks_of(diff), system_diff_hunks(c.before, c.after));
}

INSTANTIATE_TEST_SUITE_P(Preview, UnifiedDiff, ::testing::ValuesIn(kDiffCases),
                         [](const auto& param_info) {
                             std::string name = param_info.param.name;
                             // GoogleTest does not take blanks or commas in these names, so they
                             // become _, and the names must still differ afterwards. The cast is
                             // needed because isalnum is undefined for a negative char.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(UnifiedDiffOfEqualTexts, IsEmpty) {
    for (const std::string& text : {std::string(), numbered(1, 10), std::string("no end")})
        EXPECT_EQ(unified_diff(text, text, "A", "B"), "") << text;
}

TEST(DiffTimeStamp, IsLocalTimeWithNanosecondsAndZone) {
    const char* const old_zone = getenv("TZ");
    // setenv may overwrite the text getenv points to, so it is copied; old_zone afterwards only
    // tells set from unset.
    const std::string saved = old_zone ? old_zone : "";
    struct Case {
        const char* zone;
        int64_t seconds;
        long nanoseconds;
        const char* stamp;
    };
    // EST5 is five hours west of UTC, so 04:05:06 on the 3rd becomes 23:05:06 on the 2nd. The
    // nanoseconds are padded to nine digits, 5 giving 000000005.
    const Case cases[] = {
        {"UTC", 981173106, 5, "2001-02-03 04:05:06.000000005 +0000"},
        {"UTC", 0, 999999999, "1970-01-01 00:00:00.999999999 +0000"},
        {"EST5", 981173106, 120000000, "2001-02-02 23:05:06.120000000 -0500"},
    };
    for (const Case& c : cases) {
        setenv("TZ", c.zone, 1);
        // The C library need not notice a changed TZ until tzset reads it.
        tzset();
        EXPECT_EQ(diff_time_stamp(c.seconds, c.nanoseconds), c.stamp) << c.zone;
    }
    // An empty TZ is not the same as an unset one, so a variable that was not there is removed
    // again rather than set to "".
    if (old_zone)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}  // namespace
}  // namespace zobrik::test
