#include "dialogs/missing_ini.h"

#include "dialogs/dialog_state.h"
#include "platform/console_output.h"
#include "platform/file_system.h"
#include "screen/field_editor.h"
#include "screen/hotkey_prompt.h"
#include "windows/boxes.h"
#include "windows/window_print.h"

namespace zobrik {

namespace {
constexpr const char* kTitle = " Missing Initialization File ";
constexpr const char* kText =
    "Enter full pathname of .INI file or press <Esc> and <Enter> to skip it:";
constexpr int16_t kFieldLength = 72;
}  // namespace

bool missing_ini_prompt(std::string& path) {
    save_dialog_cursor();
    bool found = false;
    for (;;) {
        if (!path.empty() && path_kind(path, true) != PathKind::Missing) {
            found = true;
            break;
        }
        Window* box = open_box(9, 2, 5, 73, kBoxTextFg, kBoxTextBg, kBoxFrameStyle, kBoxTextFg,
                               kBoxTextBg, kTitle, kBoxTitleFg, kBoxTitleBg, "", 0, 0);
        dialog_state.window = box;
        // Letters are kept as typed: the case of a path matters here.
        if (box) {
            window_locate(1, 1);
            window_write(box, kText);
            window_place_cursor(3, 1);
            edit_field(kFieldLength, path, 0, 0);
            close_window(box);
        } else {
            console_write("\n\t\t\t");
            console_write(kTitle);
            console_write("\n\n");
            console_write(kText);
            console_write("\n");
            console_flush();
            read_console_field(kFieldLength, path, 0);
        }
        dialog_state.window = nullptr;
        if (path.empty()) break;
    }
    restore_dialog_cursor();
    return found;
}

}  // namespace zobrik
