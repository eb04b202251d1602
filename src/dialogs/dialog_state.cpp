/*
 * Keeps one saved cursor and one window pointer in the Ui; clearing the pointer after closing
 * makes a second close_open_dialog do nothing.
 */
#include "dialogs/dialog_state.h"

namespace zobrik {

void save_dialog_cursor(Ui& ui) {
    ui.screen.get_cursor(ui.dialog.cursor_row, ui.dialog.cursor_column);
}

void restore_dialog_cursor(Ui& ui) {
    ui.screen.set_cursor(ui.dialog.cursor_row, ui.dialog.cursor_column);
}

void close_open_dialog(Ui& ui) {
    if (!ui.dialog.window) return;
    close_window(ui.desk, ui.dialog.window);
    ui.dialog.window = nullptr;
    restore_dialog_cursor(ui);
}

}  // namespace zobrik
