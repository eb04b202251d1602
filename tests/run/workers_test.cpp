// The helpers that clean a set's files ahead of the run: what each kind of
// file comes back as, how far ahead they go, and what they leave behind.
// A run gives the same result whether a helper cleaned a file or the run
// did, so only here can it be seen that the helpers did the work.
#include "run/workers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/scoped_temp_dir.h"
#include "text/engine.h"

namespace zobrik {
namespace {

using namespace std::chrono_literals;

// Builds one line of 14 groups, 242 characters for seed 0, then a short line. The tests count on
// cleaning to alter this text, and on the seed to make the texts differ, so that one file's result
// cannot pass for another's.
std::string changing(int seed) {
    std::string line;
    for (int i = 0; i < 14; ++i)
        line += "word" + std::to_string(seed + i) + " alpha beta ";
    return line + "\nand a short closing line.\n";
}

// The run of 3000 letters has no space to break at. Cleaning such a file is handed back as
// Fallback, while counting its long lines still works.
std::string long_line() {
    return changing(0) + "\n" + std::string(3000, 'x') + "\n";
}

// Counts the entries of the directory itself and does not go into subdirectories.
std::size_t files_in(const std::string& directory) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory))
        ++count;
    return count;
}

TEST(WorkersWanted, TakesAWholeNumberFromOneTo1024) {
    struct Case {
        std::optional<std::string> text;
        unsigned expected;
        bool warned;
    };
    // Both ends of the range, 1 and 1024, are tried with their neighbours 0 and 1025. Signs,
    // blanks and trailing letters are refused rather than skipped, and the twenty-digit number is
    // too big even for 64 bits. A refused text gives the default of 6 with a warning; an unset one
    // gives 6 silently.
    const Case cases[] = {
        {std::nullopt, 6, false},
        {"1", 1, false},
        {"8", 8, false},
        {"1024", 1024, false},
        {"0", 6, true},
        {"1025", 6, true},
        {"", 6, true},
        {"eight", 6, true},
        {"4 ", 6, true},
        {" 4", 6, true},
        {"+4", 6, true},
        {"-1", 6, true},
        {"3x", 6, true},
        {"99999999999999999999", 6, true},
    };
    for (const Case& c : cases) {
        const std::string shown = c.text ? "\"" + *c.text + "\"" : "unset";
        // Filled beforehand so that the good rows also prove that an old warning is cleared.
        std::string warning = "left over";
        EXPECT_EQ(workers_wanted(c.text, 6, warning), c.expected) << shown;
        EXPECT_EQ(!warning.empty(), c.warned) << shown << ": " << warning;
        if (c.warned) {
            EXPECT_NE(warning.find("; 6 are used"), std::string::npos) << warning;
        }
    }
    std::string warning;
    EXPECT_EQ(workers_wanted(std::nullopt, 0, warning), 1u) << "never no helper at all";
}

class WorkersTest : public ::testing::Test {
  protected:
    // Returns the full path, which is the form begin_set is given.
    std::string put(const std::string& name, const std::string& bytes) {
        test::write_file(files_.file(name), bytes);
        return files_.file(name);
    }
    // The originals and the workspace are kept apart, so files_in(work_.path()) counts only what
    // the helpers wrote.
    test::ScopedTempDir files_, work_;
    EngineSettings settings_;
    RuleList rules_;
};

TEST_F(WorkersTest, EachKindOfFileComesBackAsItIs) {
    struct Case {
        const char* name;
        std::string bytes;  // empty with `missing`
        AheadResult::Kind kind;
        bool missing = false;
    };
    // BINARY.TXT starts with text that would be changed on its own; the zero byte after it is what
    // makes the file come back Unchanged. DOS.TXT mixes a CR LF line with LF lines.
    const Case cases[] = {
        {"CHANGED.TXT", changing(1), AheadResult::Kind::Changed},
        {"DOS.TXT", "Short.  \r\n" + changing(2), AheadResult::Kind::Changed},
        {"QUIET.TXT", "A short line.\nAnother.\n", AheadResult::Kind::Unchanged},
        {"EMPTY.TXT", "", AheadResult::Kind::Unchanged},
        {"BINARY.TXT", changing(3) + std::string(1, '\0') + "x\n", AheadResult::Kind::Unchanged},
        // Only the run may ask about a line too long for the arrays.
        {"LONG.TXT", long_line(), AheadResult::Kind::Fallback},
        {"GONE.TXT", "", AheadResult::Kind::Fallback, true},
    };
    std::vector<std::string> paths;
    for (const Case& c : cases)
        paths.push_back(c.missing ? files_.file(c.name) : put(c.name, c.bytes));
    // It follows the files of the table, so its index is std::size(cases), which is 7.
    paths.push_back(files_.path());  // a directory
    Workers workers(3, work_.path());
    workers.begin_set(paths, settings_, rules_);
    // Taken in ascending order, since taking a later file drops the untaken ones before it.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const std::optional<AheadResult> result = workers.take(i, 20s);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->kind, c.kind);
        // A Fallback carries nothing further to compare, and for GONE.TXT the stat below would
        // fail.
        if (c.kind == AheadResult::Kind::Fallback) continue;
        struct stat status {};
        ASSERT_EQ(::stat(paths[i].c_str(), &status), 0);
        // The result has to identify the very file that was read: its inode, size and the
        // sub-second part of its modification time are compared with a stat made now.
        EXPECT_EQ(result->original.inode, status.st_ino);
        EXPECT_EQ(result->original.size, status.st_size);
        EXPECT_EQ(result->original.modified.nanoseconds, status.st_mtim.tv_nsec);
        EXPECT_EQ(test::read_file(paths[i]), c.bytes) << "the original is only read";
        if (c.kind != AheadResult::Kind::Changed) continue;
        // The expected text comes from a direct call of the cleaner with the same settings and
        // rules, so this checks the helpers' work and not the cleaning rules.
        EXPECT_EQ(test::read_file(result->new_text), clean_bytes(c.bytes, settings_, rules_).bytes);
        workers.discard(*result);
        EXPECT_FALSE(test::file_exists(result->new_text));
    }
    const std::optional<AheadResult> directory = workers.take(std::size(cases), 20s);
    ASSERT_TRUE(directory);
    EXPECT_EQ(directory->kind, AheadResult::Kind::Fallback);
    // No waiting time is needed: file 0 was already taken, so the answer is there at once.
    const std::optional<AheadResult> again = workers.take(0, 0ms);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->kind, AheadResult::Kind::Fallback) << "a result is taken once";
    workers.end_set();
    EXPECT_EQ(files_in(work_.path()), 0u);
}

TEST_F(WorkersTest, TheSettingsOfTheSetAreUsed) {
    settings_.MaxLineLength = 40;
    settings_.justify = true;
    const std::string path = put("A.TXT", changing(4));
    const std::string other = put("B.TXT", changing(5));
    Workers workers(2, work_.path());
    workers.begin_set({path, other}, settings_, rules_);
    const std::optional<AheadResult> result = workers.take(0, 20s);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->kind, AheadResult::Kind::Changed);
    EXPECT_EQ(test::read_file(result->new_text), clean_bytes(changing(4), settings_, rules_).bytes);
    // Without this second comparison the test would also pass if 40 columns and justification made
    // no difference to the text, and so would prove nothing about the settings.
    EXPECT_NE(test::read_file(result->new_text),
              clean_bytes(changing(4), EngineSettings{}, rules_).bytes);
    workers.discard(*result);
}

TEST_F(WorkersTest, CountTheLongLinesOfEachFileAndWriteNothing) {
    settings_.MaxLineLength = 40;
    const std::string texts[] = {changing(1), "short\n", long_line(), ""};
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < std::size(texts); ++i)
        paths.push_back(put(std::string(1, static_cast<char>('C' + i)), texts[i]));
    Workers workers(2, work_.path());
    // The last argument asks for counting instead of cleaning. The results are then Counted, even
    // for the overlong line that cleaning hands back.
    workers.begin_set(paths, settings_, rules_, true);
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE(i);
        const std::optional<AheadResult> result = workers.take(i, 20s);
        ASSERT_TRUE(result);
        ASSERT_EQ(result->kind, AheadResult::Kind::Counted);
        // The same count made directly on the text in memory gives the expected number and first
        // line.
        TextReader reader(texts[i]);
        const Result<LongLineCount> expected = count_long_lines(reader, settings_);
        ASSERT_TRUE(expected);
        EXPECT_EQ(result->count.count, expected->count);
        EXPECT_EQ(result->count.first_line, expected->first_line);
        EXPECT_EQ(files_in(work_.path()), 0u);
    }
    EXPECT_EQ(workers.take(0, 0ms)->kind, AheadResult::Kind::Fallback);
}

// Two helpers go at most four files ahead of the first file not taken, so
// that the workspace never holds more than that many new texts.
TEST_F(WorkersTest, GoOnlySoFarAheadAndLeaveNothingBehind) {
    std::vector<std::string> paths;
    for (int i = 0; i < 12; ++i) {
        std::string name = std::to_string(i);
        name.insert(name.begin(), 'F');  // operator+ here trips a false GCC 12 warning
        paths.push_back(put(name, changing(i)));
    }
    Workers workers(2, work_.path());
    workers.begin_set(paths, settings_, rules_);
    // Waits until the expected number of files is there, then a little longer to catch one too
    // many. After 20 seconds it gives up and returns the lower count, so a stuck helper fails the
    // test instead of hanging it.
    const auto settle = [&](std::size_t expected) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (files_in(work_.path()) < expected && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        std::this_thread::sleep_for(50ms);  // time enough to go further, were it allowed
        return files_in(work_.path());
    };
    // Nothing is taken yet, so only files 0 to 3 may be cleaned.
    EXPECT_EQ(settle(4), 4u);
    // The first taken, and moved out of the workspace: one more is begun.
    std::optional<AheadResult> first = workers.take(0, 20s);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->kind, AheadResult::Kind::Changed);
    // The move takes the text out of the workspace. Files 1 to 4 are now allowed, which makes four
    // texts again.
    ASSERT_EQ(workers.move_new_text(*first, files_.file("KEPT")), 0);
    EXPECT_EQ(settle(4), 4u);
    // Taking the fourth drops the second and third: their new texts go.
    std::optional<AheadResult> fourth = workers.take(3, 20s);
    ASSERT_TRUE(fourth);
    ASSERT_EQ(fourth->kind, AheadResult::Kind::Changed);
    // Index 3 is taken, so files 4 to 7 may be cleaned; with the taken text still in the workspace
    // that makes five.
    EXPECT_EQ(settle(5), 5u) << "its own, and four more ahead of it";
    EXPECT_TRUE(test::file_exists(fourth->new_text));
    workers.end_set();
    // end_set removes the texts nobody took. A taken one belongs to the caller, who has to move or
    // discard it.
    EXPECT_EQ(files_in(work_.path()), 1u) << "only the taken new text is left, the caller's";
    workers.discard(*fourth);
    EXPECT_EQ(files_in(work_.path()), 0u);
    EXPECT_EQ(test::read_file(files_.file("KEPT")),
              clean_bytes(changing(0), settings_, rules_).bytes);
    for (int i = 1; i < 12; ++i)
        EXPECT_EQ(test::read_file(paths[i]), changing(i)) << "originals are only read";
}

// A set ended while its big files are in the helpers' hands ends at once:
// the helpers stop at their next line, and a new set starts afresh.
TEST_F(WorkersTest, AnEndedSetStopsTheHelpersAndTheNextStartsAfresh) {
    std::string big;
    // Grows to at least 16 MiB, enough for the cleaning to take a time that can be measured and
    // interrupted.
    while (big.size() < (16u << 20))
        big += changing(static_cast<int>(big.size() % 97)) + "\n";
    // One direct cleaning of the same text sets the scale, so the limits below follow the speed of
    // the machine instead of fixed times.
    auto started = std::chrono::steady_clock::now();
    (void)clean_bytes(big, settings_, rules_);
    const auto whole_file = std::chrono::steady_clock::now() - started;
    std::vector<std::string> paths;
    for (int i = 0; i < 4; ++i)
        paths.push_back(put("BIG" + std::to_string(i), big));
    Workers workers(4, work_.path());
    workers.begin_set(paths, settings_, rules_);
    // A tenth of that time puts the helpers in the middle of their files when the set is ended.
    std::this_thread::sleep_for(whole_file / 10);
    started = std::chrono::steady_clock::now();
    workers.end_set();
    // Finishing the files would take about nine tenths of the measured time, so staying under half
    // shows that they were abandoned.
    EXPECT_LT(std::chrono::steady_clock::now() - started, whole_file / 2);
    EXPECT_EQ(files_in(work_.path()), 0u);

    const std::string small = put("SMALL", changing(8));
    // The same Workers object is used again, and index 0 now means SMALL. A leftover of the old
    // set would show up as the wrong text.
    workers.begin_set({small, paths[0]}, settings_, rules_);
    const std::optional<AheadResult> result = workers.take(0, 20s);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->kind, AheadResult::Kind::Changed);
    EXPECT_EQ(test::read_file(result->new_text), clean_bytes(changing(8), settings_, rules_).bytes);
    workers.discard(*result);
}

}  // namespace
}  // namespace zobrik
