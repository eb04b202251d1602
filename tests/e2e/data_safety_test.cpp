// What a run must never do to a user's files, whatever the set holds and
// whatever else happens on the disk meanwhile: lose a text, cut one short,
// or report a success it did not have.
#include <gtest/gtest.h>

#include "e2e/e2e_helpers.h"

namespace zobrik::test {
namespace {

// Settings that exclude no extension, BAK included, and select a service
// without noise rules.
ProcessResult run_excluding_nothing(const Scratch& scratch, const std::vector<std::string>& args) {
    const std::string ini = scratch.root() + "/ZOBRIK.INI";
    write_file(ini, "[Services]\nSelected=Plain\n[Plain]\n");
    ProcessOptions options = scratch.options();
    options.environment.push_back("ZOBRIK_INI=" + ini);
    return run_process(zobrik_binary(), args, options);
}

// The text of `name` as a run on it alone leaves it.
std::string cleaned_alone(const std::string& name, const std::string& bytes) {
    Scratch alone;
    alone.put(name, bytes);
    const ProcessResult result = run_excluding_nothing(alone, {"-B-", name});
    if (result.exit_code != 0) throw std::runtime_error("could not clean " + name + " alone");
    return read_file(alone.at(name));
}

// A set that holds a backup-named file beside the file whose backup would
// take that name: each original keeps its text somewhere, each name gets
// its own cleaned text, and no backup is left that -B- did not ask for.
TEST(DataSafety, ASetHoldingABackupNameAndItsFileLosesNoText) {
    struct Case {
        const char* why;
        std::vector<std::string> args;
        std::vector<std::string> names_after;
    };
    const Case cases[] = {
        {"backups kept", {"-B", "*"}, {"NAME.BAK", "NAME.TXT", "NAME0.BAK", "NAME1.BAK"}},
        {"backups deleted", {"-B-", "*"}, {"NAME.BAK", "NAME.TXT"}},
        {"the set named by its extension", {"-B", "*.*"},
         {"NAME.BAK", "NAME.TXT", "NAME0.BAK", "NAME1.BAK"}},
    };
    const std::string bak_text = changing_text(100);
    const std::string txt_text = changing_text(200);
    const std::string bak_cleaned = cleaned_alone("NAME.BAK", bak_text);
    const std::string txt_cleaned = cleaned_alone("NAME.TXT", txt_text);
    ASSERT_NE(bak_cleaned, bak_text);
    ASSERT_NE(txt_cleaned, txt_text);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Scratch scratch;
        scratch.put("NAME.BAK", bak_text);
        scratch.put("NAME.TXT", txt_text);
        const std::map<std::string, std::string> originals = tree_contents(scratch.data());

        const ProcessResult result = run_excluding_nothing(scratch, c.args);
        EXPECT_EQ(result.exit_code, 0) << result.out;
        EXPECT_NE(result.out.find("2 files were changed."), std::string::npos) << result.out;
        EXPECT_EQ(names_in(scratch.data()), c.names_after);
        EXPECT_EQ(read_file(scratch.at("NAME.BAK")), bak_cleaned);
        EXPECT_EQ(read_file(scratch.at("NAME.TXT")), txt_cleaned);
        if (c.names_after.size() > 2) {
            EXPECT_TRUE(lost_originals(scratch.data(), originals).empty());
            std::vector<std::string> backups = {read_file(scratch.at("NAME0.BAK")),
                                                read_file(scratch.at("NAME1.BAK"))};
            std::sort(backups.begin(), backups.end());
            std::vector<std::string> expected = {bak_text, txt_text};
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(backups, expected) << "each original under a backup name of its own";
        }
    }
}

}  // namespace
}  // namespace zobrik::test
