// The critical-error handler: its messages, its box, its answers, and the
// platform's device errors that reach it through vector 24h.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "dialogs/critical_error.h"
#include "dialogs/dialog_fixture.h"
#include "platform/text_stream.h"

namespace zobrik::test {
namespace {

struct MessageCase {
    uint16_t device_word, code;
    const char* device;
    const char* message;
};

TEST(CriticalErrorMessage, NamesTheCause) {
    for (const MessageCase& c : {
             MessageCase{0x0000, 0x00, "/media/usb", "Drive /media/usb is write-protected!"},
             MessageCase{0x0000, 0x00, "", "Drive A is write-protected!"},
             MessageCase{0x0001, 0x02, "", "Drive B is not ready!"},
             MessageCase{0x0100, 0x0A, "/", "Write error!"},
             MessageCase{0x0000, 0x0B, "/", "Read error!"},
             MessageCase{0x0000, 0x0C, "/", "Misc. reading problem!"},
             MessageCase{0x0100, 0x0C, "/", "Misc. writing problem!"},
             MessageCase{0x0100, 0x04, "/", "Misc. writing problem!"},
         })
        EXPECT_EQ(critical_error_message(c.device_word, c.code, c.device), c.message);
}

class HardwareProblem : public DialogTest {};

TEST_F(HardwareProblem, TheBoxAndRetry) {
    fill_pattern();
    screen().type("x");  // refused with a beep: the spy takes the screen
    screen().type("r");
    EXPECT_EQ(critical_error_handler(0x0000, 0x00, "/mnt/data"), kCriticalRetry);
    ASSERT_EQ(snapshots().size(), 1u);
    const Snapshot& shot = last_snapshot();
    EXPECT_EQ(shot.text(8, 30, 18), " Hardware Problem ");
    EXPECT_EQ(shot.text(10, 22, 35), "Drive /mnt/data is write-protected!");
    EXPECT_EQ(shot.text(13, 27, 5), "Retry");
    EXPECT_EQ(shot.text(13, 43, 12), "Exit program");
    EXPECT_TRUE(cells_off_pattern().empty());
    EXPECT_EQ(dialog_state.window, nullptr);
}

TEST_F(HardwareProblem, ALongMountPointKeepsItsEndInTheBox) {
    screen().type("x");
    screen().type("r");
    critical_error_handler(0x0000, 0x00, "/srv/zobrik-test-0123456789/disk");
    EXPECT_EQ(last_snapshot().text(10, 19, 41), "Drive ...3456789/disk is write-protected!");
}

TEST_F(HardwareProblem, ExitProgramEndsTheRunThroughTheCleanUp) {
    static bool cleaned = false;
    cleaned = false;
    set_exit_cleanup([] { cleaned = true; });
    screen().type("e");
    try {
        critical_error_handler(0x0000, 0x02, "/mnt/data");
        FAIL() << "Exit program returned";
    } catch (const RunEnded& ended) {
        EXPECT_EQ(ended.code, 3);
    }
    EXPECT_TRUE(cleaned);
}

TEST_F(HardwareProblem, InTheCleanUpExitProgramLetsTheCallFail) {
    static int16_t answer = 0;
    set_exit_cleanup([] { answer = critical_error_handler(0x0100, 0x00, "/mnt/data"); });
    screen().type("e");
    try {
        end_run(0);
    } catch (const RunEnded& ended) {
        EXPECT_EQ(ended.code, 0) << "the clean-up goes on and the run ends as it was ending";
    }
    EXPECT_EQ(answer, kCriticalFail);
}

TEST_F(HardwareProblem, TheEndOfTheInputIsExitProgram) {
    try {
        critical_error_handler(0x0000, 0x00, "/");
        FAIL() << "no answer is Retry";
    } catch (const RunEnded& ended) {
        EXPECT_EQ(ended.code, 3);
    }
}

class DeviceErrors : public ConsoleDialogTest {
  protected:
    void SetUp() override {
        ConsoleDialogTest::SetUp();
        install_critical_error_handler();
    }
    void TearDown() override {
        set_device_error_handler(nullptr);
        ConsoleDialogTest::TearDown();
    }
};

TEST_F(DeviceErrors, ReachTheHandlerWithTheCodeAndTheMountPoint) {
    screen().type("r");
    EXPECT_TRUE(device_error_to_vector_24h(EROFS, true, "/proc/self/status"));
    EXPECT_NE(screen().console_text().find(" Hardware Problem \nDrive /proc is write-protected!\n"),
              std::string::npos)
        << screen().console_text();
    screen().clear_console_text();
    screen().type("r");
    EXPECT_TRUE(device_error_to_vector_24h(EIO, false, "/proc/self/status"));
    EXPECT_NE(screen().console_text().find("\nRead error!\n"), std::string::npos);
    screen().clear_console_text();
    screen().type("r");
    EXPECT_TRUE(device_error_to_vector_24h(ENOMEDIUM, false, "/proc/self/status"));
    EXPECT_NE(screen().console_text().find("Drive /proc is not ready!"), std::string::npos);
}

TEST_F(DeviceErrors, WithoutAHandlerOnTheVectorTheCallFails) {
    set_interrupt_vector(0x24, [](RegBlock& registers) { registers.al = 3; });
    EXPECT_FALSE(device_error_to_vector_24h(EROFS, true, "/"));
}

TEST(MountPoint, OfAPathAndOfWhatDoesNotExistYet) {
    EXPECT_EQ(mount_point_of("/"), "/");
    EXPECT_EQ(mount_point_of("/proc/self/status"), "/proc");
    EXPECT_EQ(mount_point_of("/proc/no/such/file"), "/proc");
}

}  // namespace
}  // namespace zobrik::test
