/*
 * Asks for a path until it names something that exists or is left empty. The path is tested at the
 * top of the loop, before a box is opened, so a good guess from the caller returns true without a
 * question. Each round opens and closes its own box, or uses the console when none opens, and
 * hands the last path to the field again.
 */
#include "dialogs/missing_ini.h"

#include "dialogs/dialog_state.h"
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

bool missing_ini_prompt(Ui& ui, std::string& path) {
    save_dialog_cursor(ui);
    bool found = false;
    for (;;) {
        // Every kind of entry except Missing is accepted here; the contents are not looked at.
        if (!path.empty() && path_kind(path, true) != PathKind::Missing) {
            found = true;
            break;
        }
        Window* box = open_box(ui.desk, 9, 2, 5, 73, kBoxTextFg, kBoxTextBg, kBoxFrameStyle,
                               kBoxTextFg, kBoxTextBg, kTitle, kBoxTitleFg, kBoxTitleBg, "", 0, 0);
        ui.dialog.window = box;
        // Letters are kept as typed: the case of a path matters here.
        if (box) {
            window_locate(ui.desk, 1, 1);
            window_write(ui.desk, box, kText);
            window_place_cursor(ui.desk, 3, 1);
            edit_field(ui.screen, ui.keyboard, kFieldLength, path, 0, 0);
            close_window(ui.desk, box);
        } else {
            ui.console.write("\n\t\t\t");
            ui.console.write(kTitle);
            ui.console.write("\n\n");
            ui.console.write(kText);
            ui.console.write("\n");
            ui.console.flush();
            read_console_field(ui.screen, ui.keyboard, kFieldLength, path, 0);
        }
        ui.dialog.window = nullptr;
        if (path.empty()) break;
    }
    restore_dialog_cursor(ui);
    return found;
}

}  // namespace zobrik
