// Backup names deep into their numbering.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "files/backups.h"
#include "support/scoped_temp_dir.h"

namespace zobrik {
namespace {

// Checks the names find_backup_name hands out, from the plain .BAK name on through the numbered
// ones. Each test runs in a temporary directory made current, so relative names are looked up
// there. sequence() creates every name it is given before it asks again, which drives the search
// onward, and clear() empties the directory between series. Reserved names come from a callback
// instead of from files.
class BackupNameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // With a null buffer getcwd allocates the string itself, so TearDown has to free it.
        saved_ = getcwd(nullptr, 0);
        ASSERT_EQ(chdir(dir_.path().c_str()), 0);
    }
    void TearDown() override {
        EXPECT_EQ(chdir(saved_), 0);
        free(saved_);
    }
    void take(const std::string& name) { test::write_file(dir_.file(name), ""); }
    void clear() {
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
            std::filesystem::remove(entry);
    }
    // Takes every name the search hands out and returns them in order.
    std::vector<std::string> sequence(const std::string& file, int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            names.push_back(find_backup_name(fs_, file).value());
            take(names.back());
        }
        return names;
    }
    test::ScopedTempDir dir_;
    PosixFileSystem fs_{failing_device_policy()};
    char* saved_ = nullptr;
};

TEST_F(BackupNameTest, ShortNamesGrowToEightCharactersThenGiveWay) {
    // names[0] carries no number, so names[i] ends in i - 1. REPORT has six characters and leaves
    // room for two digits: 99 still fits at index 100, then 100 costs the T and 1000 the R as
    // well.
    const auto names = sequence("REPORT.TXT", 1112);
    EXPECT_EQ(names[0], "REPORT.BAK");
    EXPECT_EQ(names[1], "REPORT0.BAK");
    EXPECT_EQ(names[10], "REPORT9.BAK");
    EXPECT_EQ(names[11], "REPORT10.BAK");
    EXPECT_EQ(names[100], "REPORT99.BAK");
    EXPECT_EQ(names[101], "REPOR100.BAK");
    EXPECT_EQ(names[1001], "REPO1000.BAK");
}

TEST_F(BackupNameTest, FullNamesCountOnFromTheirDigits) {
    // The series starts with CAPTURE1.BAK itself, so the ninth name ends in 9 and the tenth needs
    // a second digit, for which the E gives way.
    EXPECT_EQ(sequence("CAPTURE1.TXT", 10).back(), "CAPTUR10.BAK");
    clear();
    EXPECT_EQ(sequence("LOG00099.TXT", 3),
              (std::vector<std::string>{"LOG00099.BAK", "LOG00100.BAK", "LOG00101.BAK"}));
    // The first character is never read as a digit.
    clear();
    EXPECT_EQ(sequence("12345678", 2), (std::vector<std::string>{"12345678.BAK", "12345679.BAK"}));
    clear();
    // Eight characters with no digit at the end give up the last one and count from 1, whereas
    // shorter names add a digit from 0.
    EXPECT_EQ(sequence("CAPTURES.TXT", 3),
              (std::vector<std::string>{"CAPTURES.BAK", "CAPTURE1.BAK", "CAPTURE2.BAK"}));
}

TEST_F(BackupNameTest, NamesWithoutExtensionAndLongNames) {
    EXPECT_EQ(sequence("README", 3),
              (std::vector<std::string>{"README.BAK", "README0.BAK", "README1.BAK"}));
    EXPECT_EQ(sequence("a-long-capture.log", 2),
              (std::vector<std::string>{"a-long-capture.BAK", "a-long-capture0.BAK"}));
    // Eight characters before the extension, as CAPTURES has.
    EXPECT_EQ(sequence(".profile", 2), (std::vector<std::string>{".profile.BAK", ".profil1.BAK"}));
    take("X.BAK");
    EXPECT_EQ(find_backup_name(fs_, "X.BAK").value(), "X0.BAK")
        << "a backup being cleaned is not its own backup";
}

}  // namespace
}  // namespace zobrik

namespace zobrik {
namespace {

// A name that is free now but spoken for by the set is passed over as if
// a file stood there.
TEST_F(BackupNameTest, ReservedNamesArePassedOver) {
    struct Case {
        const char* file;
        std::vector<std::string> reserved;
        const char* expected;
    };
    // No backup files are made here, so only the callback can move a name on; NAME2.BAK comes
    // after three refusals.
    const Case cases[] = {
        {"NAME.TXT", {"NAME.BAK"}, "NAME0.BAK"},
        {"NAME.TXT", {"NAME.BAK", "NAME0.BAK", "NAME1.BAK"}, "NAME2.BAK"},
        {"NAME.TXT", {"OTHER.BAK"}, "NAME.BAK"},
        {"sub/notes", {"sub/notes.BAK"}, "sub/notes0.BAK"},
    };
    std::filesystem::create_directory(dir_.file("sub"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const ReservedName reserved = [&c](const std::string& name) {
            return std::find(c.reserved.begin(), c.reserved.end(), name) != c.reserved.end();
        };
        EXPECT_EQ(find_backup_name(fs_, c.file, reserved).value(), c.expected);
    }
}

}  // namespace
}  // namespace zobrik
