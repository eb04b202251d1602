#include "dialogs/dialog_state.h"

#include "screen/video.h"

namespace zobrik {

DialogState dialog_state;

void save_dialog_cursor() {
    get_cursor(dialog_state.cursor_row, dialog_state.cursor_column);
}

void restore_dialog_cursor() {
    set_cursor(dialog_state.cursor_row, dialog_state.cursor_column);
}

void close_open_dialog() {
    if (!dialog_state.window) return;
    close_window(dialog_state.window);
    dialog_state.window = nullptr;
    restore_dialog_cursor();
}

}  // namespace zobrik
