#include "platform/file_handle.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scoped_temp_dir.h"

namespace zobrik {
namespace {

// A file big enough to be forced to the disk step by step while it is
// written: every byte arrives, and the close reports no error (a close
// that let the descriptor go while its sync still used it would report
// EBADF, or the sync would reach another file).
TEST(PosixFile, ABigFileForcedToTheDiskAsItIsWrittenArrivesWhole) {
    test::ScopedTempDir dir;
    const std::string path = dir.file("BIG.TXT");
    // The last write completes a step, so the close comes while that
    // step's sync has just been asked for.
    std::string block(1024 * 1024, '\0');
    std::string expected;
    int error = 0;
    std::unique_ptr<PosixFile> file =
        PosixFile::open_write(path, 0600, failing_device_policy(), error);
    ASSERT_TRUE(file) << error;
    for (int i = 0; i < 16; ++i) {
        for (std::size_t j = 0; j < block.size(); ++j)
            block[j] = static_cast<char>('a' + (i + j) % 26);
        const IoCount put = file->write(block.data(), block.size());
        ASSERT_EQ(put.error, 0);
        ASSERT_EQ(put.bytes, block.size());
        expected += block;
    }
    EXPECT_EQ(file->close(), 0);
    EXPECT_EQ(file->close(), 0);  // a second close does nothing
    EXPECT_EQ(test::read_file(path), expected);
}

}  // namespace
}  // namespace zobrik
