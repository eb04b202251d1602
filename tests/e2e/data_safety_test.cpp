// What a run must never do to a user's files, whatever the set holds and
// whatever else happens on the disk meanwhile: lose a text, cut one short,
// or report a success it did not have.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <functional>

#include "e2e/e2e_helpers.h"

namespace zobrik::test {
namespace {

bool running_as_root() {
    return geteuid() == 0;
}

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
        {"the set named by its extension",
         {"-B", "*.*"},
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

// Another program writes to a capture while the run has it: A.TXT is
// cleaned, and while the run waits at B.TXT's question the writer goes on.
// Whatever it wrote is kept, A.TXT's new text is not used, and standard
// error says so.
TEST(DataSafety, AFileWrittenToWhileItIsCleanedKeepsWhatWasWritten) {
    struct Case {
        const char* why;
        const char* backups;  // -B or -B-
        bool by_name;         // the writer opens A.TXT anew; else it holds the original open
        int exit_code;
        const char* told;
        std::vector<std::string> names_after;
    };
    const Case cases[] = {
        {"the writer holds the original open, backups deleted",
         "-B-",
         false,
         0,
         "zobrik: A.TXT: written to while it was cleaned; left as it was\n",
         {"B.TXT"}},
        {"the writer holds the original open, backups kept",
         "-B",
         false,
         0,
         "zobrik: A.TXT: written to while it was cleaned; left as it was\n",
         {"B.BAK", "B.TXT"}},
        {"the writer opens the name anew",
         "-B-",
         true,
         3,
         "zobrik: A.TXT: its original text is in A.BAK; its cleaned text is in ",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Scratch scratch;
        scratch.put("A.TXT", changing_text(1));
        scratch.put("B.TXT", changing_text(2));
        const std::map<std::string, std::string> originals = tree_contents(scratch.data());
        const int held = open(scratch.at("A.TXT").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        ASSERT_GE(held, 0);
        Child child(zobrik_binary(), {"-P", c.backups, "*.TXT"}, scratch.options());
        ASSERT_TRUE(child.wait_for_output("File A.TXT of set")) << child.output();
        child.send("y");
        ASSERT_TRUE(child.wait_for_output("File B.TXT of set")) << child.output();
        const std::string more = "more, written while the run had the file\n";
        if (c.by_name)
            write_file(scratch.at("A.TXT"), more);
        else
            ASSERT_EQ(write(held, more.data(), more.size()), static_cast<ssize_t>(more.size()));
        close(held);
        child.send("y");
        EXPECT_EQ(child.wait_exit(), c.exit_code) << child.output();
        EXPECT_NE(child.output().find(c.told), std::string::npos) << child.output();
        if (c.by_name) {
            EXPECT_EQ(read_file(scratch.at("A.TXT")), more) << "the new file is not replaced";
            EXPECT_EQ(read_file(scratch.at("A.BAK")), originals.at("A.TXT"));
            EXPECT_TRUE(lost_originals(scratch.data(), originals).empty());
            continue;
        }
        EXPECT_EQ(read_file(scratch.at("A.TXT")), originals.at("A.TXT") + more);
        std::vector<std::string> names = c.names_after;
        names.insert(names.begin(), "A.TXT");
        EXPECT_EQ(names_in(scratch.data()), names);
        EXPECT_NE(read_file(scratch.at("B.TXT")), originals.at("B.TXT")) << "B is cleaned";
        EXPECT_NE(child.output().find("One file was changed."), std::string::npos)
            << child.output();
        EXPECT_TRUE(names_in(scratch.temp()).empty()) << "the unused new text is not left";
    }
}

// Another program takes away the backup of a file that comes out
// unchanged, while the run cleans it: the run's copy of its text stays in
// the temporary directory, which is named.
TEST(DataSafety, ABackupTakenAwayMeanwhileLeavesTheCopyInTheTemporaryDirectory) {
    Scratch scratch;
    std::string big;
    while (big.size() < (24u << 20))
        big += unchanging_text();
    scratch.put("BIG.TXT", big);
    Child child(zobrik_binary(), {"BIG.TXT"}, scratch.options(), false);
    ASSERT_TRUE(wait_until([&] { return file_exists(scratch.at("BIG.BAK")); }));
    fs::remove(scratch.at("BIG.BAK"));
    EXPECT_EQ(child.wait_exit(), 3) << child.output();
    EXPECT_NE(child.output().find("Problem copying to BIG.TXT"), std::string::npos)
        << child.output();
    EXPECT_NE(child.output().find("The temporary directory still holds files:\n" + scratch.temp()),
              std::string::npos)
        << child.output();
    bool kept = false;
    for (const auto& entry : fs::recursive_directory_iterator(scratch.temp()))
        kept = kept || (entry.is_regular_file() && read_file(entry.path().string()) == big);
    EXPECT_TRUE(kept) << "the whole text is in the temporary directory";
}

// The temporary directory on a small disk that cannot hold the record
// list of a long -C -R run: the run fails naming the list and the reason,
// names the temporary directory that holds what was written, and leaves
// the older list of the start directory as it was.
TEST(DataSafety, ARecordListThatDoesNotFitLeavesTheOlderOne) {
    if (!running_as_root()) GTEST_SKIP() << "mounting a small file system needs the superuser";
    Scratch scratch;
    SmallDisk disk(scratch.temp(), "16k");
    if (!disk.mounted()) GTEST_SKIP() << "tmpfs cannot be mounted here";
    const std::string long_line(120, 'x');
    for (int i = 0; i < 600; ++i)
        scratch.put(std::to_string(1000 + i).append(".TXT"), long_line + "\nshort\n");
    const std::string older = "an older, complete list\n";
    scratch.put("ZOBRIK.LST", older);
    const std::map<std::string, std::string> originals = tree_contents(scratch.data());

    const ProcessResult result = scratch.run({"-C", "-R", "*.TXT"});
    EXPECT_EQ(result.exit_code, 3) << result.out;
    EXPECT_NE(result.err.find(std::string("Could not write record file:\nZOBRIK.LST\n") +
                              strerror(ENOSPC)),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("The temporary directory still holds files:\n" + scratch.temp()),
              std::string::npos)
        << result.out;
    EXPECT_EQ(read_file(scratch.at("ZOBRIK.LST")), older);
    EXPECT_EQ(tree_contents(scratch.data()), originals) << "-C changes no file";
}

// A name given without wildcards that is no file to clean is told on
// standard error; the other arguments are still done, and the run ends
// with code 2.
TEST(DataSafety, ANamedFileThatIsNoRegularFileIsToldAndEndsWithCodeTwo) {
    struct Case {
        const char* why;
        std::vector<std::string> args;
        int exit_code;
        std::string told;  // on standard error; empty: nothing
    };
    const Case cases[] = {
        {"a typo", {"nosuchfile.txt", "GOOD.TXT"}, 2, "zobrik: nosuchfile.txt: no such file\n"},
        {"a typo after the good file",
         {"GOOD.TXT", "sub/nosuch.txt"},
         2,
         "zobrik: sub/nosuch.txt: no such file\n"},
        {"a symbolic link", {"LINK.TXT", "GOOD.TXT"}, 2, "zobrik: LINK.TXT: not a regular file\n"},
        {"a directory", {"sub", "GOOD.TXT"}, 2, "zobrik: sub: not a regular file\n"},
        {"a pattern that matches nothing is no typo", {"*.none", "GOOD.TXT"}, 0, ""},
        {"every name good", {"GOOD.TXT"}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Scratch scratch;
        scratch.put("GOOD.TXT", changing_text());
        scratch.put("sub/OTHER.TXT", changing_text(5));
        fs::create_symlink("sub/OTHER.TXT", scratch.at("LINK.TXT"));
        const ProcessResult result = scratch.run(c.args);
        EXPECT_EQ(result.exit_code, c.exit_code) << result.out << result.err;
        if (c.told.empty())
            EXPECT_EQ(result.err.find("zobrik: "), std::string::npos) << result.err;
        else
            EXPECT_NE(result.err.find(c.told), std::string::npos) << result.err;
        EXPECT_NE(result.out.find("One file was changed."), std::string::npos)
            << "the good file is done and the summary shown: " << result.out;
        EXPECT_EQ(read_file(scratch.at("GOOD.BAK")), changing_text());
        EXPECT_EQ(read_file(scratch.at("sub/OTHER.TXT")), changing_text(5)) << "not followed";
        EXPECT_TRUE(fs::is_symlink(scratch.at("LINK.TXT")));
    }
}

// The walk passes over dot directories, and a pattern that does not begin
// with "." matches no dot name, as the shell's own patterns do.
TEST(DataSafety, DotDirectoriesAndDotFilesAreLeftAlone) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> changed;  // every other file keeps its text
    };
    const Case cases[] = {
        {{"-S", "*"}, {"notes.txt", "sub/log.cap"}},
        {{"-S", "*.*"}, {"notes.txt", "sub/log.cap"}},
        {{"-S", ".*"}, {".notes"}},
        {{".notes"}, {".notes"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        Scratch scratch;
        for (const char* name : {"notes.txt", "sub/log.cap", ".notes", ".git/COMMIT_EDITMSG",
                                 ".config/app/settings.txt", "sub/.cache/page.txt"})
            scratch.put(name, changing_text());
        const ProcessResult result = scratch.run(c.args);
        EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
        for (const auto& [name, text] : tree_contents(scratch.data())) {
            if (name.size() > 4 && name.substr(name.size() - 4) == ".BAK") {
                const std::string original = name.substr(0, name.size() - 4);
                bool expected = false;
                for (const std::string& changed : c.changed)
                    expected = expected || changed.substr(0, changed.rfind('.')) == original ||
                               changed + ".BAK" == name;
                EXPECT_TRUE(expected) << name << ": a backup where nothing was to change";
                continue;
            }
            const bool changed =
                std::find(c.changed.begin(), c.changed.end(), name) != c.changed.end();
            EXPECT_EQ(text == changing_text(), !changed) << name;
        }
    }
}

// However TEMP reaches a directory inside the tree, the walk never enters
// the run's own temporary directory: no heading for it, nothing of it in
// the record list, and the open list is never renamed.
TEST(DataSafety, TheWalkNeverEntersTheRunsTemporaryDirectory) {
    struct Case {
        const char* temp;  // as TEMP is written, from the data directory
    };
    const Case cases[] = {{"."}, {"./x"}, {"x"}, {"lnk"}, {"./lnk/"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.temp);
        Scratch scratch;
        scratch.put("A.TXT", changing_text(1));
        scratch.put("logs/B.TXT", changing_text(2));
        fs::create_directories(scratch.at("x"));
        fs::create_directory_symlink("x", scratch.at("lnk"));
        ProcessOptions options = scratch.options();
        options.environment = {std::string("TEMP=") + c.temp};
        const ProcessResult result = run_process(zobrik_binary(), {"-S", "-R", "*"}, options);
        EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
        EXPECT_EQ(result.out.find("ZOBRIK.TMP"), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("2 files were changed."), std::string::npos) << result.out;
        const std::string list = read_file(scratch.at("ZOBRIK.LST"));
        EXPECT_EQ(list.find("ZOBRIK.TMP"), std::string::npos) << list;
        EXPECT_NE(list.find("2 files were changed."), std::string::npos) << list;
        for (const auto& [name, text] : tree_contents(scratch.data()))
            EXPECT_EQ(name.find("ZOBRIK"), name == "ZOBRIK.LST" ? 0u : std::string::npos) << name;
    }
}

// Names that fill their 16-column slot, or overflow it, are followed by a
// blank on the progress line and in the record list, so the names can be
// split back apart.
TEST(DataSafety, LongNamesNeverRunTogether) {
    const std::vector<std::string> names = {"a-name-of-15.tx",
                                            "constitution.txt",
                                            "debian-manifesto.txt",
                                            "exactly-sixteen1",
                                            "f.txt",
                                            "g-quite-a-long-name-indeed.txt"};
    Scratch scratch;
    for (const std::string& name : names)
        scratch.put(name, changing_text());
    const ProcessResult result = scratch.run({"-R", "-B-", "*"});
    ASSERT_EQ(result.exit_code, 0) << result.out;
    const auto names_after_heading = [](const std::string& text) {
        const std::size_t heading = text.find("/*:\n");
        std::vector<std::string> found;
        std::string word;
        for (std::size_t i = heading + 4; i < text.size() && text.compare(i, 2, "\n\n") != 0; ++i) {
            if (text[i] == ' ' || text[i] == '\n') {
                if (!word.empty()) found.push_back(word);
                word.clear();
            } else {
                word += text[i];
            }
        }
        if (!word.empty()) found.push_back(word);
        return found;
    };
    EXPECT_EQ(names_after_heading(result.out), names) << result.out;
    const std::string list = read_file(scratch.at("ZOBRIK.LST"));
    EXPECT_EQ(names_after_heading(list), names) << list;
    EXPECT_NE(list.find(" f.txt          \n"), std::string::npos) << "five names to a line";
}

}  // namespace
}  // namespace zobrik::test
