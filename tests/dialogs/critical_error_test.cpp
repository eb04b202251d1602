// The " Hardware Problem " question: its messages, its box, its answers, and
// the device errors that reach it as a run's device-error policy.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "dialogs/critical_error.h"
#include "dialogs/dialog_fixture.h"
#include "platform/mount_point.h"
#include "windows/boxes.h"

namespace zobrik::test {
namespace {

// In these cases the low byte of device_word gives the drive letter, 0 for A and 1 for B, when the
// device name is empty. The 0x0100 bit tells writing from reading.
struct MessageCase {
    uint16_t device_word, code;
    const char* device;
    const char* message;
};

// A mount point, when given, takes the place of the drive letter. Code 0x04 has no message of its
// own here and falls to the general one for its direction.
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
    // The pattern lets the test see afterwards that the closed box left nothing behind on the
    // screen.
    fill_pattern();
    screen().type("x");  // refused with a beep: the spy takes the screen
    screen().type("r");
    EXPECT_EQ(critical_error_handler(ui(), 0x0000, 0x00, "/mnt/data"), DeviceAnswer::Retry);
    ASSERT_EQ(snapshots().size(), 1u);
    const Snapshot& shot = last_snapshot();
    EXPECT_EQ(shot.text(8, 30, 18), " Hardware Problem ");
    EXPECT_EQ(shot.text(10, 22, 35), "Drive /mnt/data is write-protected!");
    EXPECT_EQ(shot.text(13, 27, 5), "Retry");
    EXPECT_EQ(shot.text(13, 43, 12), "Exit program");
    EXPECT_TRUE(cells_off_pattern().empty());
    EXPECT_EQ(ui().dialog.window, nullptr);
}

TEST_F(HardwareProblem, ALongMountPointKeepsItsEndInTheBox) {
    screen().type("x");
    screen().type("r");
    critical_error_handler(ui(), 0x0000, 0x00, "/srv/zobrik-test-0123456789/disk");
    // The message may fill the 41 inner columns and no more. "Drive " takes 6 and " is
    // write-protected!" 20, which leaves 15 for the name: three dots and its last 12 characters.
    EXPECT_EQ(last_snapshot().text(10, 19, 41), "Drive ...3456789/disk is write-protected!");
}

TEST_F(HardwareProblem, ExitProgramAndTheEndOfTheInputAnswerExitProgram) {
    screen().type("e");
    EXPECT_EQ(critical_error_handler(ui(), 0x0000, 0x02, "/mnt/data"), DeviceAnswer::ExitProgram);
    // Nothing is typed for this second question, so it meets the end of the input at once.
    EXPECT_EQ(critical_error_handler(ui(), 0x0000, 0x00, "/"), DeviceAnswer::ExitProgram)
        << "no answer is Retry";
    EXPECT_EQ(ui().dialog.window, nullptr);
    EXPECT_EQ(desk().current_window(), nullptr);
}

TEST_F(HardwareProblem, AnOuterDialogStaysRecorded) {
    Window* outer = open_box(desk(), 2, 2, 3, 10, 7, 1, 2, 7, 1, "", 14, 1, "", 0, 0);
    ASSERT_NE(outer, nullptr);
    // Stands for a dialog that was already open when the device failed. The handler must put this
    // record back afterwards, not clear it, and leave the outer window current.
    ui().dialog.window = outer;
    screen().type("r");
    EXPECT_EQ(critical_error_handler(ui(), 0x0000, 0x00, "/"), DeviceAnswer::Retry);
    EXPECT_EQ(ui().dialog.window, outer);
    EXPECT_EQ(desk().current_window(), outer);
}

// An errno value and the direction of the transfer, with a part of the console text they must lead
// to.
struct PolicyCase {
    int error_number;
    bool writing;
    const char* message;
};

class DeviceErrors : public ConsoleDialogTest {};

// The policy turns an errno into a message: EIO becomes a read or a write error by direction,
// ENOMEDIUM and ENXIO both mean not ready, and ENOSPC gets the general writing message.
TEST_F(DeviceErrors, AskWithTheCodeAndTheMountPoint) {
    HardwareProblemQuestion policy(ui());
    for (const PolicyCase& c :
         {PolicyCase{EROFS, true, " Hardware Problem \nDrive /proc is write-protected!\n"},
          PolicyCase{EIO, false, "\nRead error!\n"}, PolicyCase{EIO, true, "\nWrite error!\n"},
          PolicyCase{ENOMEDIUM, false, "Drive /proc is not ready!"},
          PolicyCase{ENXIO, true, "Drive /proc is not ready!"},
          PolicyCase{ENOSPC, true, "Misc. writing problem!"}}) {
        // Emptied for each case, so that a message left from an earlier question can't satisfy the
        // search.
        screen().clear_console_text();
        screen().type("r");
        // The path is a file below /proc, but the messages that name a drive must show only the
        // mount point.
        EXPECT_EQ(policy.on_device_error(c.error_number, c.writing, "/proc/self/status"),
                  DeviceAnswer::Retry)
            << c.message;
        EXPECT_NE(screen().console_text().find(c.message), std::string::npos)
            << screen().console_text();
    }
    screen().type("e");
    EXPECT_EQ(policy.on_device_error(EROFS, true, "/"), DeviceAnswer::ExitProgram);
}

TEST(MountPoint, OfAPathAndOfWhatDoesNotExistYet) {
    EXPECT_EQ(mount_point_of("/"), "/");
    EXPECT_EQ(mount_point_of("/proc/self/status"), "/proc");
    // None of the parts after /proc exist, so the answer must come from the nearest directory
    // above that does. The test needs a system with /proc mounted.
    EXPECT_EQ(mount_point_of("/proc/no/such/file"), "/proc");
}

}  // namespace
}  // namespace zobrik::test
