// Runs with several workers cleaning files at once: what the user sees and
// what the files end up holding are those of a run with one, and an ending
// by a signal or by Esc, or a kill at any moment, loses no text.
#include <gtest/gtest.h>

#include <random>

#include "e2e/e2e_helpers.h"
#include "support/tmux_pane.h"
#include "text/text_builders.h"

namespace zobrik::test {
namespace {

// A capture whose second paragraph is one line of about 3000 characters:
// too long for arrays of 1024.
std::string text_with_a_long_line() {
    std::string line;
    while (line.size() < 3000)
        line += "lengthy words in one line ";
    return changing_text() + "\n" + line + "\n";
}

std::string big_changing_text(std::size_t bytes, int seed) {
    std::string text;
    for (int i = 0; text.size() < bytes; ++i)
        text += changing_text(seed + i) + "\n";
    return text;
}

// Files of every shape, in the top directory and in one below it.
void put_mixed_tree(const Scratch& scratch) {
    for (int i = 0; i < 48; ++i) {
        std::string name = std::to_string(100 + i);
        name.insert(name.begin(), 'F');  // operator+ here trips a false GCC 12 warning
        name += ".TXT";
        switch (i % 6) {
            case 0:
                scratch.put(name, changing_text(i));
                break;
            case 1:
                scratch.put(name, with_crlf(changing_text(i)));
                break;
            case 2:
                scratch.put(name, unchanging_text());
                break;
            case 3:
                scratch.put(name, changing_text(i) + std::string(1, '\0') + "rest\n");
                break;
            case 4:
                scratch.put(name, "");
                break;
            case 5:
                scratch.put(name, "Trailing blanks   \n\n\n\n\n\n\n\n\n\n\n\n\nend\n");
                break;
        }
    }
    scratch.put("F103.BAK", "a backup that is there already\n");  // F103 is not text
    scratch.put("F106.BAK", "a backup that is there already\n");  // F106 changes
    scratch.put("M.TXT", text_with_a_long_line());
    scratch.put("R.TXT", changing_text(99));
    if (chmod(scratch.at("R.TXT").c_str(), 0440) != 0) throw std::runtime_error("chmod");
    scratch.put("G.TXT", changing_text(98));  // the group may write it
    if (chmod(scratch.at("G.TXT").c_str(), 0664) != 0) throw std::runtime_error("chmod");
    scratch.put("W.LOG", changing_text(7));
    // UTF-8 with wide characters: measured in columns, so it wraps elsewhere.
    std::string wide;
    for (int i = 0; i < 30; ++i)
        wide += "\xe6\xbc\xa2\xe5\xad\x97 caf\xc3\xa9 ";
    scratch.put("U.TXT", wide + "\nend.\n");
    for (int i = 0; i < 12; ++i)
        scratch.put("sub/S" + std::to_string(10 + i) + ".TXT",
                    i % 3 == 2 ? unchanging_text() : changing_text(50 + i));
}

struct Outcome {
    int exit_code;
    std::string out, err;
    std::map<std::string, std::string> files;
    std::vector<std::string> temp_left;
    std::map<std::string, mode_t> modes = {};  // the permissions of each file
};

Outcome run_with_workers(const std::vector<std::string>& args, const std::string& input,
                         const std::string& jobs) {
    Scratch scratch;
    scratch.use_ini(sample_ini_with_arrays(1024));
    put_mixed_tree(scratch);
    ProcessOptions options = scratch.options(input);
    options.environment.push_back("ZOBRIK_JOBS=" + jobs);
    const ProcessResult result = run_process(zobrik_binary(), args, options);
    Outcome outcome{result.exit_code, scrub(result.out, scratch.data()),
                    scrub(result.err, scratch.data()), tree_contents(scratch.data()),
                    names_in(scratch.temp())};
    for (auto& [name, bytes] : outcome.files) {
        bytes = scrub(bytes, scratch.data());
        outcome.modes[name] = facts_of(scratch.at(name)).mode & 07777;
    }
    return outcome;
}

struct SameCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;  // the answers of the questions, in the order they come
    int exit_code;
    std::size_t changed_at_least = 10;
};
void PrintTo(const SameCase& c, std::ostream* os) {
    *os << c.name;
}

class OneOrEightWorkers : public ::testing::TestWithParam<SameCase> {};

TEST_P(OneOrEightWorkers, ShowAndLeaveTheSame) {
    const SameCase& c = GetParam();
    Scratch untouched;
    put_mixed_tree(untouched);
    const auto originals = tree_contents(untouched.data());

    const Outcome one = run_with_workers(c.args, c.input, "1");
    const Outcome eight = run_with_workers(c.args, c.input, "8");
    EXPECT_EQ(one.exit_code, c.exit_code) << one.out << one.err;
    EXPECT_EQ(eight.exit_code, one.exit_code);
    EXPECT_EQ(eight.out, one.out);
    EXPECT_EQ(eight.err, one.err);
    EXPECT_EQ(eight.files, one.files);
    // A new text has its original's permissions and owner write, whoever
    // cleaned it.
    EXPECT_EQ(eight.modes, one.modes);
    if (one.files.at("G.TXT") != originals.at("G.TXT")) {
        EXPECT_EQ(one.modes.at("G.TXT"), 0664u);
    }
    EXPECT_TRUE(one.temp_left.empty());
    EXPECT_TRUE(eight.temp_left.empty());
    std::size_t changed = 0;
    for (const auto& [name, bytes] : originals)
        if (eight.files.count(name) && eight.files.at(name) != bytes) ++changed;
    EXPECT_GE(changed, c.changed_at_least) << "the run changed files";
    if (c.changed_at_least == 0) {
        EXPECT_EQ(changed, 0u);
        EXPECT_NE(eight.out.find("long line(s) starting with line"), std::string::npos)
            << eight.out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, OneOrEightWorkers,
    ::testing::Values(
        // The long line is skipped.
        SameCase{"Plain", {"*.TXT"}, "k", 0},
        // Skipped; then R's read-only backup is deleted.
        SameCase{"WithoutBackups", {"-B-", "*.TXT"}, "ky", 0},
        SameCase{"SubdirectoriesAndRecordList", {"-S", "-R", "*.TXT"}, "k", 0},
        SameCase{"JustifiedAtSixtyEveryName", {"-J", "-60", "-R", "*.*"}, "k", 0},
        SameCase{"Unwrapped", {"-U", "-R", "*.TXT"}, "k", 0},
        // The arrays grow for the long line, and every file after it is
        // cleaned with the new size.
        SameCase{"ArraysGrowInTheMiddle", {"-R", "*.TXT"}, "i4000\n", 0},
        // Stop at the long line: the files before it stay changed.
        SameCase{"StopAtTheLongLine", {"-S", "*.TXT"}, "s", 10},
        // Only counted: every file's long lines, in file order, and nothing written.
        SameCase{"CountOnly", {"-C", "-S", "-40", "*.*"}, "", 0, 0}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// -P: every question comes in file order, and each answer acts on its own
// file, however far ahead the workers are.
TEST(Workers, ProcessAnswersAreTakenInFileOrder) {
    std::string answers;
    for (int i = 0; i < 40; ++i)
        answers += "ynnyynyn"[i % 8];
    answers.insert(11, "k");  // after M's "Process", the Too Long Line question
    const std::vector<std::string> args = {"-P", "-R", "*.TXT"};
    const Outcome one = run_with_workers(args, answers, "1");
    const Outcome eight = run_with_workers(args, answers, "8");
    EXPECT_EQ(one.exit_code, 5) << "the input ends before the set does\n" << one.err;
    EXPECT_EQ(eight.exit_code, one.exit_code);
    EXPECT_EQ(eight.out, one.out);
    EXPECT_EQ(eight.err, one.err);
    EXPECT_EQ(eight.files, one.files);
    EXPECT_TRUE(eight.temp_left.empty());
    // The first file was answered yes, the second no.
    EXPECT_TRUE(eight.files.count("F100.BAK"));
    EXPECT_FALSE(eight.files.count("F101.BAK"));
}

// The new text of every file of `tree`, as a run of one worker makes it.
std::map<std::string, std::string> cleaned_texts(const std::map<std::string, std::string>& tree) {
    Scratch scratch;
    for (const auto& [name, bytes] : tree)
        scratch.put(name, bytes);
    ProcessOptions options = scratch.options();
    options.environment.push_back("ZOBRIK_JOBS=1");
    const ProcessResult result = run_process(zobrik_binary(), {"*.TXT"}, options);
    if (result.exit_code != 0) throw std::runtime_error("the reference run failed");
    std::map<std::string, std::string> cleaned;
    for (const auto& [name, bytes] : tree)
        cleaned[name] = read_file(scratch.at(name));
    return cleaned;
}

// Each file's text is under its name or its backup name, and whatever
// stands under its name is its original or its whole new text.
void expect_every_file_whole(const Scratch& scratch,
                             const std::map<std::string, std::string>& originals,
                             const std::map<std::string, std::string>& cleaned) {
    EXPECT_TRUE(lost_originals(scratch.data(), originals).empty());
    for (const auto& [name, bytes] : originals) {
        const std::string base = name.substr(0, name.size() - 4);
        if (!file_exists(scratch.at(name))) continue;  // set aside: it is under its backup name
        const std::string at_name = read_file(scratch.at(name));
        if (at_name == bytes) continue;
        EXPECT_EQ(at_name, cleaned.at(name)) << name << " holds a partial text";
        EXPECT_EQ(read_file(scratch.at(base + ".BAK")), bytes) << name;
    }
}

std::map<std::string, std::string> put_big_files(const Scratch& scratch, int count,
                                                 std::size_t bytes) {
    for (int i = 0; i < count; ++i)
        scratch.put("BIG" + std::to_string(10 + i) + ".TXT", big_changing_text(bytes, i * 1000));
    return tree_contents(scratch.data());
}

// A run with eight workers over the big files of `scratch`, stopped by
// SIGTERM once the first has been set aside for its new text.  Its exit
// code, with its output after it.
std::pair<int, std::string> stop_when_the_first_is_set_aside(const Scratch& scratch) {
    ProcessOptions options = scratch.options();
    options.environment.push_back("ZOBRIK_JOBS=8");
    Child child(zobrik_binary(), {"*.TXT"}, options, false);
    if (!wait_until([&] { return file_exists(scratch.at("BIG10.BAK")); }))
        ADD_FAILURE() << "the first file was never set aside";
    child.signal_child(SIGTERM);
    const int code = child.wait_exit();
    return {code, child.output()};
}

// Runs with eight workers over `count` big files of `bytes` each, killed
// with SIGKILL at `moments` random times within `longest`: every text is
// whole after each.
void kill_at_random_moments(int count, std::size_t bytes, int moments,
                            std::chrono::microseconds longest,
                            const std::map<std::string, std::string>& originals,
                            const std::map<std::string, std::string>& cleaned) {
    std::random_device device;
    const unsigned seed = device();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int moment = 0; moment < moments; ++moment) {
        Scratch scratch;
        put_big_files(scratch, count, bytes);
        ProcessOptions options = scratch.options();
        options.environment.push_back("ZOBRIK_JOBS=8");
        const auto delay = std::chrono::microseconds(
            std::uniform_int_distribution<long long>(0, longest.count())(random));
        SCOPED_TRACE("killed after " + std::to_string(delay.count()) + " us");
        Child child(zobrik_binary(), {"*.TXT"}, options, false);
        std::this_thread::sleep_for(delay);
        child.signal_child(SIGKILL);
        child.wait_exit();
        expect_every_file_whole(scratch, originals, cleaned);
    }
}

TEST(Workers, AStopSignalInAManyWorkerRunLosesNoOriginal) {
    Scratch scratch;
    const auto originals = put_big_files(scratch, 24, 3 << 20);
    const auto cleaned = cleaned_texts(originals);
    // Most files are still to come when the signal arrives.
    const auto [code, output] = stop_when_the_first_is_set_aside(scratch);
    EXPECT_TRUE(code == 10 || code == 5) << code << "\n" << output;
    expect_every_file_whole(scratch, originals, cleaned);
    int replaced = 0;
    for (const auto& [name, bytes] : originals)
        replaced += read_file(scratch.at(name)) != bytes;
    EXPECT_GE(replaced, 1) << "the files finished before the signal are put in place";
    EXPECT_LT(replaced, 24) << "the run stopped in the middle";
    EXPECT_TRUE(names_in(scratch.temp()).empty()) << "the workers' new texts are gone";
}

// Starts a run with eight workers over the big files of `scratch` in
// `pane`, which echoes "exit=" and its code at its end, and presses Esc once
// the first file has been set aside; true when the question came, which is
// then given `answer`.
bool esc_once_the_first_is_set_aside(TmuxPane& pane, const Scratch& scratch,
                                     const std::string& answer) {
    pane.type_line("cd '" + scratch.data() + "' && TEMP='" + scratch.temp() + "' ZOBRIK_JOBS=8 '" +
                   zobrik_binary() + "' '*.TXT'; echo \"exit\"=$?");
    if (!wait_until([&] { return file_exists(scratch.at("BIG10.BAK")); }))
        ADD_FAILURE() << "the first file was never set aside";
    pane.keys({"Escape"});
    const std::string box = pane.wait_for("Stop the program?");
    const bool asked = box.find(" User Interrupt ") != std::string::npos;
    if (asked) pane.type(answer);
    return asked;
}

// Esc on a terminal in the middle of a many-worker run, answered Stop: the
// files finished stay, every other keeps its name and bytes.
// Whether the Esc reaches the run before it ends depends on the load of
// the machine: a run that ended first proves nothing, and is tried again
// with more to do.
TEST(Workers, EscAndStopInAManyWorkerRunLosesNoOriginal) {
    const std::string tmux = find_tmux();
    if (tmux.empty()) GTEST_SKIP() << "tmux is not installed";
    for (const int count : {24, 48, 96}) {
        SCOPED_TRACE(std::to_string(count) + " files");
        TmuxPane pane(tmux, 100, 30);
        ASSERT_TRUE(pane.started());
        Scratch scratch;
        const auto originals = put_big_files(scratch, count, 3 << 20);
        const auto cleaned = cleaned_texts(originals);
        const bool asked = esc_once_the_first_is_set_aside(pane, scratch, "S");
        const std::string ended = pane.wait_for("exit=", 60);
        expect_every_file_whole(scratch, originals, cleaned);
        EXPECT_TRUE(names_in(scratch.temp()).empty()) << "the workers' new texts are gone";
        if (!asked) {
            EXPECT_NE(ended.find("exit=0"), std::string::npos) << ended;
            continue;
        }
        EXPECT_TRUE(ended.find("exit=10") != std::string::npos ||
                    ended.find("exit=5") != std::string::npos)
            << ended;
        int replaced = 0;
        for (const auto& [name, bytes] : originals)
            replaced += read_file(scratch.at(name)) != bytes;
        EXPECT_GE(replaced, 1) << "the files finished before the key are put in place";
        EXPECT_LT(replaced, count) << "the run stopped in the middle";
        return;
    }
    FAIL() << "every run ended before the Esc reached it";
}

TEST(Workers, AKillAtAnyMomentLosesNothing) {
    Scratch reference;
    const auto originals = put_big_files(reference, 16, 1 << 20);
    const auto cleaned = cleaned_texts(originals);
    // How long a whole run takes, to kill it inside that time.
    const auto started = std::chrono::steady_clock::now();
    (void)cleaned_texts(originals);
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - started);
    kill_at_random_moments(16, 1 << 20, 5, whole, originals, cleaned);
}

// A set of one big text: its pieces are cleaned on several helpers, and
// the run shows and leaves what a run of one worker does.
TEST(Workers, OneBigTextInPiecesComesOutAsOneWorkerMakesIt) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool crlf;
    };
    const Case cases[] = {
        {"plain", {"*.TXT"}, false},
        {"CR LF", {"*.TXT"}, true},
        {"justified at sixty", {"-J", "-60", "*.TXT"}, true},
        {"unwrapped", {"-U", "*.TXT"}, false},
    };
    const std::string text = big_changing_text(6 << 20, 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome runs[2];
        for (int i = 0; i < 2; ++i) {
            Scratch scratch;
            scratch.use_ini(sample_ini_with_arrays(1024));
            scratch.put("BIG.TXT", c.crlf ? with_crlf(text) : text);
            ProcessOptions options = scratch.options();
            options.environment.push_back(i == 0 ? "ZOBRIK_JOBS=1" : "ZOBRIK_JOBS=8");
            const ProcessResult result = run_process(zobrik_binary(), c.args, options);
            runs[i] = Outcome{result.exit_code, scrub(result.out, scratch.data()),
                              scrub(result.err, scratch.data()), tree_contents(scratch.data()),
                              names_in(scratch.temp())};
        }
        EXPECT_EQ(runs[0].exit_code, 0) << runs[0].out << runs[0].err;
        EXPECT_EQ(runs[1].exit_code, runs[0].exit_code);
        EXPECT_EQ(runs[1].out, runs[0].out);
        EXPECT_EQ(runs[1].err, runs[0].err);
        EXPECT_TRUE(runs[1].files == runs[0].files) << "the texts differ";
        EXPECT_NE(runs[1].files.at("BIG.TXT"), runs[1].files.at("BIG.BAK"));
        EXPECT_TRUE(runs[1].temp_left.empty());
    }
}

// A stop signal or a kill while one big text is cleaned in pieces: it is
// under its name or its backup name, whole, the old text or the new.
TEST(Workers, AStopOrAKillInOneBigTextLosesNothing) {
    Scratch reference;
    const auto originals = put_big_files(reference, 1, 24 << 20);
    const auto cleaned = cleaned_texts(originals);
    Scratch scratch;
    put_big_files(scratch, 1, 24 << 20);
    // The signal may come after the text was put in place.
    const auto [code, output] = stop_when_the_first_is_set_aside(scratch);
    EXPECT_TRUE(code == 10 || code == 5 || code == 0) << code << "\n" << output;
    expect_every_file_whole(scratch, originals, cleaned);
    EXPECT_TRUE(names_in(scratch.temp()).empty());
    kill_at_random_moments(1, 24 << 20, 4, std::chrono::milliseconds(300), originals, cleaned);
}

// Esc in the middle of one big text cleaned in pieces, on a terminal: Resume
// goes on to the whole new text, Stop leaves the original as it was.  A run
// that ended before the Esc reached it is tried again with a bigger text.
TEST(Workers, EscInOneBigTextResumesOrStopsWhole) {
    const std::string tmux = find_tmux();
    if (tmux.empty()) GTEST_SKIP() << "tmux is not installed";
    for (const char* answer : {"R", "S"}) {
        SCOPED_TRACE(std::string("answered ") + answer);
        bool asked = false;
        for (const std::size_t megabytes : {32, 64, 128}) {
            SCOPED_TRACE(std::to_string(megabytes) + " MB");
            TmuxPane pane(tmux, 100, 30);
            ASSERT_TRUE(pane.started());
            Scratch scratch;
            const auto originals = put_big_files(scratch, 1, megabytes << 20);
            const auto cleaned = cleaned_texts(originals);
            asked = esc_once_the_first_is_set_aside(pane, scratch, answer);
            const std::string ended = pane.wait_for("exit=", 60);
            expect_every_file_whole(scratch, originals, cleaned);
            EXPECT_TRUE(names_in(scratch.temp()).empty());
            if (!asked) continue;
            const std::string now = read_file(scratch.at("BIG10.TXT"));
            if (std::string(answer) == "R") {
                EXPECT_NE(ended.find("exit=0"), std::string::npos) << ended;
                EXPECT_TRUE(now == cleaned.at("BIG10.TXT")) << "the text was not finished";
            } else {
                EXPECT_TRUE(ended.find("exit=10") != std::string::npos ||
                            ended.find("exit=5") != std::string::npos)
                    << ended;
                EXPECT_TRUE(now == originals.at("BIG10.TXT")) << "the original was not kept";
            }
            break;
        }
        EXPECT_TRUE(asked) << "every run ended before the Esc reached it";
    }
}

TEST(Workers, AWrongNumberOfWorkersIsToldAndTheRunGoesOn) {
    for (const char* value : {"0", "eight", "-2", "", "3x", "100000"}) {
        SCOPED_TRACE(value);
        Scratch scratch;
        scratch.put("A.TXT", changing_text());
        scratch.put("B.TXT", changing_text(1));
        ProcessOptions options = scratch.options();
        options.environment.push_back(std::string("ZOBRIK_JOBS=") + value);
        const ProcessResult result = run_process(zobrik_binary(), {"*.TXT"}, options);
        EXPECT_EQ(result.exit_code, 0) << result.err;
        EXPECT_NE(result.err.find(std::string("zobrik: ZOBRIK_JOBS=") + value +
                                  " is not a number of workers from 1 to 1024; "),
                  std::string::npos)
            << result.err;
        EXPECT_TRUE(file_exists(scratch.at("A.BAK")));
        EXPECT_TRUE(file_exists(scratch.at("B.BAK")));
    }
    Scratch scratch;
    scratch.put("A.TXT", changing_text());
    ProcessOptions options = scratch.options();
    options.environment.push_back("ZOBRIK_JOBS=3");
    const ProcessResult result = run_process(zobrik_binary(), {"*.TXT"}, options);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.err.find("ZOBRIK_JOBS"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace zobrik::test
