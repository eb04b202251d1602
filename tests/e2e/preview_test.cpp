// --diff as a user runs it on a precious tree: it prints, for every file a
// real run would change, the hunks that diff -u prints for the original
// against what the real run leaves, under the file's name from the start
// directory; and it leaves every file, directory, time and name as it was,
// with nothing left in TEMP.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e/e2e_helpers.h"
#include "text/text_builders.h"

namespace zobrik::test {
namespace {

// 2001-02-03 04:05:06 UTC, and a day in 1995 (before the -D date below).
constexpr time_t kStampTime = 981173106;
constexpr const char* kStampText = "2001-02-03 04:05:06.000000000 +0000";
constexpr time_t kOldTime = 800000000;
constexpr const char* kOldText = "1995-05-09 06:13:20.000000000 +0000";

// What a run could change of an entry, a directory's included.
struct EntryFacts {
    ino_t inode;
    mode_t mode;
    time_t seconds;
    long nanoseconds;
    off_t size;
    std::string bytes;  // files only
    bool operator==(const EntryFacts&) const = default;
};

std::map<std::string, EntryFacts> snapshot(const std::string& root) {
    std::map<std::string, EntryFacts> facts;
    auto note = [&](const fs::path& path) {
        const FileFacts f = facts_of(path.string());
        const std::string bytes = S_ISREG(f.mode) ? read_file(path.string()) : std::string();
        facts[fs::relative(path, fs::path(root).parent_path()).string()] = {
            f.inode, f.mode, f.mtime.tv_sec, f.mtime.tv_nsec, f.size, bytes};
    };
    note(root);
    for (const auto& entry : fs::recursive_directory_iterator(root))
        note(entry.path());
    return facts;
}

// The tree every case starts from: files that change and files that do not,
// a subdirectory, a directory named on the command line, a read-only file,
// CR LF line ends, an old file, no final line end, and a record list of an
// earlier run.
void fill(const Scratch& scratch) {
    const std::string crlf = with_crlf(changing_text(40));
    const std::string lines = "Header line one.\nHeader line two.\nHeader line three.\n"
                              "Header line four.\n";
    scratch.put("A.CAP", lines + changing_text(1) + lines + changing_text(2) + lines);
    scratch.put("QUIET.CAP", unchanging_text());
    scratch.put("NOTES.TXT", changing_text(3));
    scratch.put("DOS.CAP", crlf);
    scratch.put("OLD.CAP", changing_text(5));
    scratch.put("TAIL.CAP", lines + changing_text(6) + "no final line end");
    scratch.put("RO.CAP", changing_text(7));
    scratch.put("sub/B.CAP", changing_text(8));
    scratch.put("sub/deeper/C.CAP", lines + changing_text(9));
    scratch.put("logs/L.CAP", changing_text(10) + lines);
    scratch.put("ZOBRIK.LST", "the list of an earlier run\n");
    for (const auto& entry : fs::recursive_directory_iterator(scratch.data()))
        if (entry.is_regular_file()) set_mtime(entry.path().string(), kStampTime);
    set_mtime(scratch.at("OLD.CAP"), kOldTime);
    ASSERT_EQ(chmod(scratch.at("RO.CAP").c_str(), 0444), 0);
}

ProcessOptions in_utc(const Scratch& scratch, const std::string& input = "") {
    ProcessOptions options = scratch.options(input);
    options.environment.push_back("TZ=UTC");
    return options;
}

std::string hunks_of(const std::string& diff) {
    std::size_t at = diff.find('\n');
    if (at != std::string::npos) at = diff.find('\n', at + 1);
    return at == std::string::npos ? std::string() : diff.substr(at + 1);
}

// diff -u of the two files, without its two header lines.
std::string system_diff_hunks(const std::string& before, const std::string& after) {
    const ProcessResult result = run_process("/usr/bin/diff", {"-u", before, after});
    EXPECT_EQ(result.exit_code, 1) << result.err;
    return hunks_of(result.out);
}

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

std::string summary_of(const std::string& out) {
    for (const char* line : {"No files were changed", "One file was changed", "files were changed"})
        if (const std::size_t at = out.rfind(line); at != std::string::npos)
            return out.substr(out.rfind('\n', at) + 1, out.find('\n', at) - out.rfind('\n', at));
    return "no summary";
}

bool is_run_output(const std::string& relative) {
    return relative.ends_with(".BAK") || relative == "ZOBRIK.LST";
}

struct PreviewCase {
    const char* name;
    std::vector<std::string> switches;  // beside --diff
    std::vector<std::string> files;
};

void PrintTo(const PreviewCase& c, std::ostream* os) {
    *os << c.name;
}

class Preview : public ::testing::TestWithParam<PreviewCase> {};

TEST_P(Preview, ShowsWhatARealRunWouldChangeAndChangesNothing) {
    const PreviewCase& c = GetParam();
    std::vector<std::string> real_args = c.switches;
    real_args.insert(real_args.end(), c.files.begin(), c.files.end());
    std::vector<std::string> preview_args = real_args;
    preview_args.insert(preview_args.begin(), "--diff");

    // What the real run does with the same switches, on the same tree.
    Scratch real;
    fill(real);
    const auto originals = tree_contents(real.data());
    const ProcessResult real_result = run_process(zobrik_binary(), real_args, in_utc(real));
    ASSERT_EQ(real_result.exit_code, 0) << real_result.out;
    std::vector<std::string> changed;
    for (const auto& [relative, bytes] : tree_contents(real.data()))
        if (!is_run_output(relative) && bytes != originals.at(relative)) changed.push_back(relative);
    ASSERT_FALSE(changed.empty());

    Scratch scratch;
    fill(scratch);
    const auto before = snapshot(scratch.data());
    const ProcessResult result = run_process(zobrik_binary(), preview_args, in_utc(scratch));
    EXPECT_EQ(result.exit_code, 0) << result.out;
    EXPECT_EQ(snapshot(scratch.data()), before) << "every file, time and name as it was";
    EXPECT_TRUE(names_in(scratch.temp()).empty()) << "no temporary directory is left";
    EXPECT_EQ(result.err, "");

    // One diff for every file the real run changed, and none for the others.
    EXPECT_EQ(count_of(result.out, "\n+++ "), changed.size()) << result.out;
    for (const std::string& relative : changed) {
        const std::string stamp = relative == "OLD.CAP" ? kOldText : kStampText;
        const std::string header =
            "\n--- " + relative + "\t" + stamp + "\n+++ " + relative + "\t";
        const std::size_t at = result.out.find(header);
        ASSERT_NE(at, std::string::npos) << relative << "\n" << result.out;
        const std::size_t hunks = result.out.find('\n', at + header.size()) + 1;
        const std::string expected =
            system_diff_hunks(scratch.at(relative), real.at(relative));
        EXPECT_EQ(result.out.substr(hunks, expected.size()), expected) << relative;
    }
    EXPECT_EQ(summary_of(result.out), summary_of(real_result.out));

    // The output is a patch that turns the originals into what the real run left.
    Scratch patched;
    fill(patched);
    ProcessOptions options = patched.options(result.out);
    const ProcessResult patching = run_process("/usr/bin/patch", {"-p0", "--quiet"}, options);
    EXPECT_EQ(patching.exit_code, 0) << patching.out << patching.err;
    auto wanted = tree_contents(real.data());
    std::erase_if(wanted, [](const auto& entry) { return is_run_output(entry.first); });
    auto got = tree_contents(patched.data());
    std::erase_if(got, [](const auto& entry) { return is_run_output(entry.first); });
    EXPECT_EQ(got, wanted);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, Preview,
    ::testing::Values(PreviewCase{"OneSet", {}, {"*.CAP"}},
                      PreviewCase{"TwoSets", {}, {"A.CAP", "*.TXT"}},
                      PreviewCase{"Walk", {"-S"}, {"*.CAP"}},
                      PreviewCase{"DirectoryArgument", {}, {"logs/*.CAP"}},
                      PreviewCase{"WalkFromADirectory", {"-S"}, {"sub/*.CAP"}},
                      PreviewCase{"DateFilter", {"-D:01-01-00"}, {"*.CAP"}},
                      PreviewCase{"LimitAndJustify", {"-60", "-J"}, {"*.CAP", "*.TXT"}},
                      PreviewCase{"Unwrap", {"-U"}, {"*.CAP"}},
                      PreviewCase{"RecordList", {"-R"}, {"*.CAP"}},
                      PreviewCase{"NoBackups", {"-B-"}, {"A.CAP", "sub/*.CAP"}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Under -B- a real run asks before it deletes a read-only file's backup; the
// preview keeps no backup, so it asks nothing (a question would end this run,
// whose input is empty, with code 5).
TEST(PreviewQuestions, NoBackupQuestionIsAskedForAReadOnlyFile) {
    Scratch scratch;
    fill(scratch);
    const auto before = snapshot(scratch.data());
    const ProcessResult result =
        run_process(zobrik_binary(), {"--diff", "-B-", "RO.CAP"}, in_utc(scratch));
    EXPECT_EQ(result.exit_code, 0) << result.out;
    EXPECT_EQ((result.out + result.err).find("Delete Read-only File"), std::string::npos)
        << result.err;
    EXPECT_EQ(count_of(result.out, "\n--- RO.CAP\t"), 1u) << result.out;
    EXPECT_EQ(snapshot(scratch.data()), before);
}

// -P asks as in a real run; a file answered No is not shown.
TEST(PreviewQuestions, TheProcessQuestionChoosesTheFilesShown) {
    Scratch scratch;
    fill(scratch);
    const auto before = snapshot(scratch.data());
    const ProcessResult result =
        run_process(zobrik_binary(), {"--diff", "-P", "A.CAP", "NOTES.TXT", "sub/B.CAP"},
                    in_utc(scratch, "nyy"));
    EXPECT_EQ(result.exit_code, 0) << result.out;
    EXPECT_EQ(count_of(result.err, "Process Alternatives"), 3u) << result.err;
    EXPECT_EQ(result.out.find("\n--- A.CAP\t"), std::string::npos) << result.out;
    EXPECT_EQ(count_of(result.out, "\n--- NOTES.TXT\t"), 1u) << result.out;
    EXPECT_EQ(count_of(result.out, "\n--- sub/B.CAP\t"), 1u) << result.out;
    EXPECT_NE(result.out.find("2 files were changed."), std::string::npos) << result.out;
    EXPECT_EQ(snapshot(scratch.data()), before);
}

// The Too Long Line question is asked and answered as in a real run: the
// preview shows the files the real run changes with the same answers, and
// ends with its exit code.
TEST(PreviewQuestions, TooLongLineIsAnsweredAsInARealRun) {
    std::string long_line;
    while (long_line.size() < 3000)
        long_line += "lengthy words in one line ";
    const std::string question = " Too Long Line \nLine length in A.TXT is longer than array size!";
    for (const char* input : {"i4000\n", "i\nk", "k", "s"}) {
        Scratch real, scratch;
        for (Scratch* tree : {&real, &scratch}) {
            tree->use_ini(sample_ini_with_arrays(1024));  // the sample's arrays are the largest
            tree->put("A.TXT", changing_text() + "\n" + long_line + "\n");
            tree->put("B.TXT", changing_text(2));
        }
        const auto originals = tree_contents(real.data());
        const ProcessResult real_result = real.run({"*.TXT"}, input);
        std::size_t changed = 0;
        for (const auto& [relative, bytes] : originals)
            changed += read_file(real.at(relative)) != bytes;

        const auto before = snapshot(scratch.data());
        const ProcessResult result = scratch.run({"--diff", "*.TXT"}, input);
        EXPECT_EQ(result.exit_code, real_result.exit_code) << input << "\n" << result.out;
        EXPECT_EQ(count_of(result.err, question), count_of(real_result.err, question)) << input;
        EXPECT_GT(count_of(real_result.err, question), 0u) << input << "\n" << real_result.err;
        EXPECT_EQ(count_of(result.out, "\n+++ "), changed) << input << "\n" << result.out;
        EXPECT_EQ(result.out.find("\n--- A.TXT\t") != std::string::npos,
                  read_file(real.at("A.TXT")) != originals.at("A.TXT"))
            << input;
        EXPECT_EQ(snapshot(scratch.data()), before) << input;
        EXPECT_TRUE(names_in(scratch.temp()).empty()) << input;
    }
}

// -C changes nothing already: with --diff it counts just as alone.
TEST(PreviewQuestions, WithCountOnlyTheRunCountsAsWithoutIt) {
    Scratch scratch;
    fill(scratch);
    const auto before = snapshot(scratch.data());
    const ProcessResult counted = run_process(zobrik_binary(), {"-C", "-S", "*.CAP"}, in_utc(scratch));
    const ProcessResult both =
        run_process(zobrik_binary(), {"-C", "--diff", "-S", "*.CAP"}, in_utc(scratch));
    EXPECT_EQ(counted.exit_code, 0);
    EXPECT_EQ(both.exit_code, 0);
    EXPECT_NE(counted.out.find("long line(s)"), std::string::npos) << counted.out;
    EXPECT_EQ(both.out, counted.out);
    EXPECT_EQ(snapshot(scratch.data()), before);
    EXPECT_TRUE(names_in(scratch.temp()).empty());
}

// Standard input: the diff of the text against what the filter would give.
TEST(PreviewFilter, ShowsStandardInputAgainstItsCleanedText) {
    Scratch scratch;
    const std::string text = changing_text(11) + "\n\n\n\nA closing line.\n";
    const ProcessResult cleaned = scratch.run({"-"}, text);
    ASSERT_EQ(cleaned.exit_code, 0);
    ASSERT_NE(cleaned.out, text);
    scratch.put("in", text);
    scratch.put("out", cleaned.out);
    const ProcessResult result = scratch.run({"--diff", "-"}, text);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, "--- -\n+++ -\n" + system_diff_hunks(scratch.at("in"), scratch.at("out")));
    const ProcessResult quiet = scratch.run({"--diff", "-"}, unchanging_text());
    EXPECT_EQ(quiet.exit_code, 0);
    EXPECT_EQ(quiet.out, "") << "a text that stays gives no diff";
}

// The manual page and the README describe --diff, and the package lists
// of the README and of CI name the library it is built with.
TEST(PreviewDocumentation, IsDescribedAndItsLibraryListed) {
    const std::string source = ZOBRIK_SOURCE_DIR;
    const std::string page = read_file(source + "/doc/zobrik.1");
    const std::string readme = read_file(source + "/README.md");
    const std::string ci = read_file(source + "/.ci/run");
    EXPECT_NE(page.find("\n.B \\-\\-diff\n"), std::string::npos);
    EXPECT_NE(page.find("\n.B zobrik \\-\\-diff\n"), std::string::npos) << "in the synopsis";
    EXPECT_NE(readme.find("`--diff`"), std::string::npos);
    for (const char* package : {"libdtl-dev", "patch"}) {
        EXPECT_NE(readme.find(std::string(" ") + package + " "), std::string::npos) << package;
        EXPECT_NE(ci.find(std::string(" ") + package + " "), std::string::npos) << package;
    }
}

}  // namespace
}  // namespace zobrik::test
