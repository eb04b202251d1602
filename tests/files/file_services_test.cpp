// Directory searches, the file system and the file copy.
#include "files/file_services.h"

#include <gtest/gtest.h>
#include <errno.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "files/copy_move.h"
#include "support/scoped_temp_dir.h"

namespace zobrik {
namespace {

// Checks the lower file layer against real files in temporary directories: DOS-style wildcard
// matching, searches that resume from a FindState, PosixFileSystem's handles and syncing, and
// copy_file with try_move_file. A search needs reset_find before its first find_entry and then
// goes on with the same state until the result is not 0. File system calls report errno values,
// and the copy adds codes of its own for a file copied onto itself and for a full disk. A
// DeviceErrorPolicy handed to the file system decides whether a device error is retried.
unsigned current_umask() {
    // The mask can only be read by setting it, so it is 0 for a moment and then put back; a file
    // made by another thread in between would get unmasked permissions.
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

using test::ScopedTempDir;
using test::write_file;

// Runs one search to its end. The names stay in the order found, and callers compare that order:
// capitals come before small letters, as in B.TXT before a.txt.
std::vector<std::string> all_found(const std::string& pattern, uint8_t mask) {
    FindState state;
    reset_find(state);
    std::vector<std::string> names;
    while (find_entry(pattern.c_str(), mask, state) == 0)
        names.push_back(state.name);
    return names;
}

TEST(Wildcards, MatchAsDosPatternsDo) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    // In the less obvious rows, ".*" at the end also matches a name without a dot, brackets stand
    // for themselves, and "*X" on aXbX must let the star run past the first X to reach the end.
    const Case cases[] = {
        {"*.*", "README", true},
        {"*.*", "a.b.c", true},
        {"*.TXT", "notes.txt", true},
        {"*.TXT", "notes.txt.gz", false},
        {"REPORT.*", "report", true},
        {"REP*.*", "REPORT", true},
        {"?.TXT", "A.TXT", true},
        {"?.TXT", "AB.TXT", false},
        {"*", ".profile", true},
        {"a[1].txt", "A[1].TXT", true},
        {"a[1].txt", "a1.txt", false},
        {"*O*", "zobrik", true},
        {"", "x", false},
        {"*X", "aXbX", true},
        {"*X", "aXb", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wildcard_match(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

// One directory with an entry of each sort a search must tell apart. The link and the FIFO have
// names that fit *.TXT, yet no search may return them.
class Searches : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"B.TXT", "a.txt", ".hidden.txt", "EMPTY.TXT", "RO.TXT"})
            write_file(dir_.file(name), name[0] == 'E' ? "" : "text\n");
        chmod(dir_.file("RO.TXT").c_str(), 0444);
        std::filesystem::create_directory(dir_.file("SUB.TXT"));
        std::filesystem::create_symlink(dir_.file("B.TXT"), dir_.file("LINK.TXT"));
        mkfifo(dir_.file("FIFO.TXT").c_str(), 0644);
    }
    std::string pattern(const std::string& p) const { return dir_.path() + "/" + p; }
    ScopedTempDir dir_;
};

// The mask widens the search: 0x00 gives plain files, 0x23 lets hidden ones in and 0x37
// directories too. A dot name needs both the mask and a pattern that starts with a dot, so
// "?hidden.txt" finds nothing.
TEST_F(Searches, FindOnlyRegularFilesAndWithTheMaskHiddenOnesAndDirectories) {
    EXPECT_EQ(all_found(pattern("*.TXT"), 0x00),
              (std::vector<std::string>{"B.TXT", "EMPTY.TXT", "RO.TXT", "a.txt"}));
    // A dot name is matched only by a pattern that begins with ".".
    EXPECT_EQ(all_found(pattern("*.TXT"), 0x23),
              (std::vector<std::string>{"B.TXT", "EMPTY.TXT", "RO.TXT", "a.txt"}));
    EXPECT_EQ(all_found(pattern("*.TXT"), 0x37),
              (std::vector<std::string>{"B.TXT", "EMPTY.TXT", "RO.TXT", "SUB.TXT", "a.txt"}));
    EXPECT_EQ(all_found(pattern(".*.TXT"), 0x23), (std::vector<std::string>{".hidden.txt"}));
    EXPECT_EQ(all_found(pattern("?hidden.txt"), 0x23), (std::vector<std::string>{}));
    EXPECT_EQ(all_found(pattern("*"), 0x23),
              (std::vector<std::string>{"B.TXT", "EMPTY.TXT", "RO.TXT", "a.txt"}));
    EXPECT_TRUE(all_found(pattern(".*.TXT"), 0x00).empty()) << "hidden ones need the mask";
    EXPECT_EQ(all_found(pattern("b.txt"), 0x23), (std::vector<std::string>{"B.TXT"}));
    EXPECT_TRUE(all_found(pattern("missing/*.*"), 0x23).empty());
}

TEST_F(Searches, GiveTheAttributesAndTheDate) {
    FindState state;
    reset_find(state);
    ASSERT_EQ(find_entry(pattern("RO.TXT").c_str(), 0x23, state), 0);
    EXPECT_EQ(state.attributes, kAttrArchive | kAttrReadOnly);
    EXPECT_EQ(state.size, 5);
    EXPECT_EQ(state.permissions, 0444u);
    // The pattern has one match, so going on with the same state ends in 18; the reset that
    // follows readies the state for another pattern.
    ASSERT_EQ(find_entry(pattern("RO.TXT").c_str(), 0x23, state), 18);
    reset_find(state);
    ASSERT_EQ(find_entry(pattern(".hidden.txt").c_str(), 0x23, state), 0);
    EXPECT_EQ(state.attributes, kAttrArchive | kAttrHidden);
    reset_find(state);
    ASSERT_EQ(find_entry(pattern("SUB.TXT").c_str(), 0x37, state), 0);
    EXPECT_EQ(state.attributes, kAttrDirectory);
    // The year fills the top bits, so one comparison with 20 << 9 shows a date in 2000 or later.
    EXPECT_GT(state.date, (2000 - 1980) << 9);
}

TEST_F(Searches, AResetStartsAgainAndAnEmptyFileDoesNot) {
    FindState state;
    reset_find(state);
    ASSERT_EQ(find_entry(pattern("E*.TXT").c_str(), 0x23, state), 0);
    EXPECT_EQ(state.size, 0);
    EXPECT_NE(find_entry(pattern("E*.TXT").c_str(), 0x23, state), 0)
        << "size 0 is not 'not started'";
    reset_find(state);
    EXPECT_EQ(find_entry(pattern("E*.TXT").c_str(), 0x23, state), 0);
}

TEST_F(Searches, TwoSearchesDoNotDisturbEachOther) {
    FindState outer, inner;
    reset_find(outer);
    std::vector<std::string> pairs;
    while (find_entry(pattern("?.TXT").c_str(), 0x23, outer) == 0) {
        reset_find(inner);
        while (find_entry(pattern("*.TXT").c_str(), 0x00, inner) == 0)
            pairs.push_back(outer.name + inner.name);
    }
    // Two outer names, B.TXT and a.txt, times four inner ones; a position shared by both searches
    // would upset the outer loop.
    EXPECT_EQ(pairs.size(), 8u);
    EXPECT_EQ(pairs.front(), "B.TXTB.TXT");
    EXPECT_EQ(pairs.back(), "a.txta.txt");
}

TEST_F(Searches, AnEntryRenamedDuringTheSearchIsNotFoundAgain) {
    FindState state;
    reset_find(state);
    std::vector<std::string> names;
    while (find_entry(pattern("*.*").c_str(), 0x00, state) == 0) {
        names.push_back(state.name);
        // B.TXT.BAK fits *.* too and sorts after B.TXT, so a search that read the directory afresh
        // for each name would meet it.
        std::filesystem::rename(pattern(state.name), pattern(state.name + ".BAK"));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"B.TXT", "EMPTY.TXT", "RO.TXT", "a.txt"}));
}

// A set's new files are forced to the disk one at a time when they are few
// and by several threads when they are many; either way every file is
// forced, the first that cannot be gives the error, and a device error (a
// socket cannot be opened: ENXIO) is put to the policy as its open would.
TEST(PosixFileSystem, ForcesEveryFileOfASetAndTellsTheFirstThatCannotBe) {
    // Notes each question and answers Retry to the first, Fail to the rest. One lasting device
    // error is therefore asked about twice, and clearing the list arms the retry again.
    struct Answers final : DeviceErrorPolicy {
        DeviceAnswer on_device_error(int error_number, bool writing,
                                     const std::string& path) override {
            asked.push_back(path + (writing ? " writing " : " reading ") +
                            std::to_string(error_number));
            return asked.size() == 1 ? DeviceAnswer::Retry : DeviceAnswer::Fail;
        }
        std::vector<std::string> asked;
    };
    for (const std::size_t count : {std::size_t{3}, std::size_t{300}}) {
        SCOPED_TRACE(std::to_string(count) + " files");
        ScopedTempDir dir;
        std::vector<std::string> paths;
        for (std::size_t i = 0; i < count; ++i) {
            paths.push_back(dir.file(std::to_string(i) + ".TXT"));
            test::write_file(paths.back(), "text " + std::to_string(i) + "\n");
        }
        Answers answers;
        PosixFileSystem fs(answers);
        EXPECT_EQ(fs.sync_files(paths), 0);
        EXPECT_TRUE(answers.asked.empty());

        const std::string socket_path = dir.file("SOCKET");
        // Binding creates the socket's entry in the directory; nothing listens or connects, as the
        // sync only has to fail to open it.
        const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(listening, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(socket_path.size(), sizeof address.sun_path);
        std::strcpy(address.sun_path, socket_path.c_str());
        ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        std::vector<std::string> with_socket = paths;
        with_socket.insert(with_socket.begin() + static_cast<std::ptrdiff_t>(count / 2),
                           socket_path);
        EXPECT_EQ(fs.sync_files(with_socket), ENXIO);
        const std::string asked = socket_path + " reading " + std::to_string(ENXIO);
        EXPECT_EQ(answers.asked, (std::vector<std::string>{asked, asked})) << "retried once";

        answers.asked.clear();
        // Index 1 puts the missing file ahead of the socket, which moves from 1 to 2 among the few
        // files and from 150 to 151 among the many. Its ENOENT must win, and the socket's error
        // must not reach the policy even when threads share the work.
        with_socket.insert(with_socket.begin() + 1, dir.file("MISSING.TXT"));
        EXPECT_EQ(fs.sync_files(with_socket), ENOENT) << "the first error";
        EXPECT_TRUE(answers.asked.empty()) << "a missing file is no device error";
        close(listening);
    }
}

TEST(PosixFileSystem, OpenCreateReadWriteAndFileTime) {
    ScopedTempDir dir;
    PosixFileSystem fs(failing_device_policy());
    const std::string path = dir.file("F.TXT");
    int error = 0;
    EXPECT_EQ(fs.open_read(path, error), nullptr);
    EXPECT_EQ(error, ENOENT);
    std::unique_ptr<FileHandle> out = fs.open_write(path, 0600, error);
    ASSERT_NE(out, nullptr) << error;
    const IoCount put = out->write("hello", 5);
    EXPECT_EQ(put.bytes, 5u);
    EXPECT_EQ(put.error, 0);
    EXPECT_EQ(out->sync(), 0);
    ASSERT_EQ(out->close(), 0);
    // Set after the close, because a later write would replace the time. The 250 nanoseconds show
    // that no precision is lost on the way.
    const FileTime time{800000000, 250};
    ASSERT_EQ(fs.set_modified_time(path, time), 0);

    std::unique_ptr<FileHandle> in = fs.open_read(path, error);
    ASSERT_NE(in, nullptr) << error;
    char buffer[16];
    const IoCount got = in->read(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, got.bytes), "hello");
    EXPECT_EQ(in->read(buffer, sizeof buffer).bytes, 0u) << "at the end";
    FileStatus status;
    ASSERT_EQ(fs.file_status(path, status), 0);
    EXPECT_EQ(status.kind, PathKind::RegularFile);
    EXPECT_EQ(status.size, 5);
    EXPECT_EQ(status.modified.seconds, time.seconds);
    EXPECT_EQ(status.modified.nanoseconds, time.nanoseconds);
    EXPECT_EQ(status.permissions, 0600u & ~current_umask());

    std::filesystem::create_symlink(path, dir.file("LINK"));
    EXPECT_EQ(fs.open_read(dir.file("LINK"), error), nullptr) << "links are not followed";
    EXPECT_EQ(fs.open_write(dir.file("LINK"), 0600, error), nullptr) << "nor written through";
    EXPECT_EQ(test::read_file(path), "hello");
}

TEST(FileCopy, CopiesTheBytesAndTheDate) {
    ScopedTempDir dir;
    std::string bytes;
    // The pattern repeats after 251 bytes, a prime, so a block lost or doubled at a power-of-two
    // size would shift what follows and show in the comparison.
    for (int i = 0; i < 50000; ++i)
        bytes += static_cast<char>(i % 251);
    write_file(dir.file("SRC"), bytes);
    const timespec times[2] = {{800000001, 5000}, {800000001, 5000}};
    utimensat(AT_FDCWD, dir.file("SRC").c_str(), times, 0);
    write_file(dir.file("DST"), "an older, longer destination that is replaced entirely\n");

    PosixFileSystem fs(failing_device_policy());
    EXPECT_EQ(copy_file(fs, dir.file("SRC"), dir.file("SRC")), kCopySameFile);
    EXPECT_EQ(copy_file(fs, dir.file("NONE"), dir.file("X")), ENOENT);
    EXPECT_FALSE(test::file_exists(dir.file("X")));
    ASSERT_EQ(copy_file(fs, dir.file("SRC"), dir.file("DST")), 0);
    EXPECT_EQ(test::read_file(dir.file("DST")), bytes);
    struct stat status {};
    stat(dir.file("DST").c_str(), &status);
    // To the two seconds of a DOS entry (local time zones are whole minutes).
    EXPECT_EQ(status.st_mtim.tv_sec, 800000000);
    // A DOS time has no fraction of a second, so the 5000 nanoseconds are gone, as is the odd
    // second.
    EXPECT_EQ(status.st_mtim.tv_nsec, 0);
}

TEST(FileCopy, AFullDiskLeavesNoDestination) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs the superuser";
    ScopedTempDir dir;
    const std::string small = dir.file("small");
    std::filesystem::create_directory(small);
    if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "no tmpfs here";
    write_file(dir.file("SRC"), std::string(200000, 'x'));
    PosixFileSystem fs(failing_device_policy());
    EXPECT_EQ(copy_file(fs, dir.file("SRC"), small + "/DST"), kCopyDiskFull);
    EXPECT_FALSE(test::file_exists(small + "/DST"));
    // A rename cannot cross into the mounted file system, so the move has to copy, meets the same
    // full disk and must keep the source.
    EXPECT_NE(try_move_file(fs, dir.file("SRC"), small + "/DST"), 0);
    EXPECT_TRUE(std::filesystem::is_empty(small)) << "no partial copy is left";
    EXPECT_TRUE(test::file_exists(dir.file("SRC")));
    // The checks above do not return on failure, so the mount is taken down before dir goes;
    // MNT_DETACH works even while something in it is still open.
    umount2(small.c_str(), MNT_DETACH);
}

}  // namespace
}  // namespace zobrik
