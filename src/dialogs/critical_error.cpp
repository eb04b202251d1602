#include "dialogs/critical_error.h"

#include "dialogs/dialog_state.h"
#include "platform/text_stream.h"
#include "run/run_end.h"
#include "screen/hotkey_prompt.h"
#include "windows/boxes.h"
#include "windows/button_bar.h"
#include "windows/cursor.h"
#include "windows/window_print.h"

namespace zobrik {

namespace {
constexpr const char* kTitle = " Hardware Problem ";
constexpr int16_t kTop = 8, kLeft = 18, kWidth = 41;
}  // namespace

std::string critical_error_message(uint16_t device_word, uint16_t error_code,
                                   const std::string& device_name) {
    std::string device = device_name;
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

int16_t critical_error_handler(uint16_t device_word, uint16_t error_code,
                               const std::string& device_name) {
    // A box already recorded (the handler may run while another dialog is
    // open) is recorded again once this one has gone.
    const DialogState outer = dialog_state;
    save_dialog_cursor();
    const std::string message = critical_error_message(device_word, error_code, device_name);
    // In the box a long mount point keeps its end, the part that tells most.
    std::string shown = message;
    constexpr std::size_t kRoom = kWidth;
    if (shown.size() > kRoom && !device_name.empty()) {
        const std::size_t rest = message.size() - device_name.size();
        const std::size_t keep = kRoom > rest + 3 ? kRoom - rest - 3 : 0;
        shown = critical_error_message(device_word, error_code,
                                       "..." + device_name.substr(device_name.size() - keep));
    }
    Button buttons[] = {
        {"Retry", 12, 4, 5, 1, 1},
        {"Exit program", 12, 4, 24, 0, 0},
    };
    char hotkeys[] = "RE";
    int16_t answer = 1;
    Window* box = open_box(kTop, kLeft, 6, kWidth, kBoxTextFg, kBoxTextBg, kBoxFrameStyle,
                           kBoxTextFg, kBoxTextBg, kTitle, kBoxTitleFg, kBoxTitleBg, "", 0, 0);
    if (box) {
        dialog_state.window = box;
        hide_cursor();
        window_write_centred(box, shown.c_str(), kWidth, 1);
        answer = choose_button(box, buttons, 2, hotkeys, nullptr, 0, kTop, kLeft, 1);
        close_window(box);
        normal_cursor();
    } else {
        answer = ask_choice(buttons, 2, kTitle, message.c_str(), hotkeys, 1);
    }
    if (outer.window)
        dialog_state = outer;
    else
        dialog_state.window = nullptr;
    if (answer == 0) return kCriticalRetry;
    if (exit_cleanup_started()) return kCriticalFail;
    end_run(kExitFileError);
}

void critical_error_interrupt(RegBlock& registers) {
    const char* name = static_cast<const char*>(registers.pointer);
    registers.al = static_cast<uint16_t>(
        critical_error_handler(registers.ax(), registers.di, name ? name : ""));
}

void install_critical_error_handler() {
    set_interrupt_vector(0x24, critical_error_interrupt);
    set_device_error_handler(device_error_to_vector_24h);
}

}  // namespace zobrik
