/*
 * Words a device failure as a question and turns the answer into Retry or ExitProgram.
 * on_device_error translates the error number and direction into DOS-style codes, and
 * critical_error_handler has critical_error_message build the text whole for the bare screen and
 * again in code page 437 for the box, where it is shortened if need be. Since the question can
 * interrupt another dialog, the state in ui.dialog is copied at the start and put back at the end.
 */
#include "dialogs/critical_error.h"

#include "dialogs/dialog_state.h"
#include "platform/cp437.h"
#include "platform/mount_point.h"
#include "screen/hotkey_prompt.h"
#include "windows/boxes.h"
#include "windows/button_bar.h"
#include "windows/window_print.h"

namespace zobrik {

namespace {
constexpr const char* kTitle = " Hardware Problem ";
constexpr int16_t kTop = 8, kLeft = 18, kWidth = 41;
}  // namespace

std::string critical_error_message(uint16_t device_word, uint16_t error_code,
                                   const std::string& device_name) {
    std::string device = device_name;
    // Without a name the low byte counts from A: 0 gives "A", 2 gives "C".
    if (device.empty()) device = std::string(1, static_cast<char>('A' + (device_word & 0xFF)));
    switch (error_code & 0xFF) {
        case 0x00:
            return "Drive " + device + " is write-protected!";
        case 0x02:
            return "Drive " + device + " is not ready!";
        case 0x0A:
            return "Write error!";
        case 0x0B:
            return "Read error!";
        default:
            return std::string("Misc. ") + ((device_word & 0x100) ? "writing" : "reading") +
                   " problem!";
    }
}

DeviceAnswer critical_error_handler(Ui& ui, uint16_t device_word, uint16_t error_code,
                                    const std::string& device_name) {
    // A box already recorded (the question may come while another dialog is
    // open) is recorded again once this one has gone.
    const DialogState outer = ui.dialog;
    save_dialog_cursor(ui);
    const std::string message = critical_error_message(device_word, error_code, device_name);
    // In the box a long mount point keeps its end, the part that tells most.
    const std::string device_shown = cp437_from_utf8(device_name);
    std::string shown = critical_error_message(device_word, error_code, device_shown);
    constexpr std::size_t kRoom = kWidth;
    if (shown.size() > kRoom && !device_shown.empty()) {
        const std::size_t rest = shown.size() - device_shown.size();
        // Only messages that name the device can pass 41 characters, so rest is the fixed wording.
        // For the write-protected message rest is 26 and keep is 12: a 30-character name becomes
        // "..." and its last 12, which fills the 41 columns exactly.
        const std::size_t keep = kRoom > rest + 3 ? kRoom - rest - 3 : 0;
        shown = critical_error_message(device_word, error_code,
                                       "..." + device_shown.substr(device_shown.size() - keep));
    }
    Button buttons[] = {
        {"Retry", 12, 4, 5, 1, 1},
        {"Exit program", 12, 4, 24, 0, 0},
    };
    char hotkeys[] = "RE";
    int16_t answer = 1;
    Window* box = open_box(ui.desk, kTop, kLeft, 6, kWidth, kBoxTextFg, kBoxTextBg, kBoxFrameStyle,
                           kBoxTextFg, kBoxTextBg, kTitle, kBoxTitleFg, kBoxTitleBg, "", 0, 0);
    if (box) {
        ui.dialog.window = box;
        ui.screen.hide_cursor();
        window_write_centred(ui.desk, box, shown.c_str(), kWidth, 1);
        answer = choose_button(ui.desk, box, buttons, 2, hotkeys, nullptr, 0, kTop, kLeft, 1);
        close_window(ui.desk, box);
        ui.screen.normal_cursor();
    } else {
        answer =
            ask_choice(ui.screen, ui.keyboard, buttons, 2, kTitle, message.c_str(), hotkeys, 1);
    }
    // With an outer box the whole copy goes back, since save_dialog_cursor has overwritten that
    // dialog's cursor position too.
    if (outer.window)
        ui.dialog = outer;
    else
        ui.dialog.window = nullptr;
    return answer == 0 ? DeviceAnswer::Retry : DeviceAnswer::ExitProgram;
}

DeviceAnswer HardwareProblemQuestion::on_device_error(int error_number, bool writing,
                                                      const std::string& path) {
    // Bit 8 carries the direction; the drive byte stays 0 because the mount point names the
    // device.
    const auto device_word = static_cast<uint16_t>(writing ? 0x100 : 0);
    return critical_error_handler(ui_, device_word, critical_error_code(error_number, writing),
                                  mount_point_of(path));
}

}  // namespace zobrik
