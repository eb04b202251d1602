/*
 * Lets the user stop or resume a run, with two more choices while a file is being processed. Both
 * dialogs first drop the pending break and waiting keys, then ask in a box or, failing that, on
 * the bare screen. BreakQuestion wraps the between-files dialog for a break request: it prepares
 * shadows and mouse pointer, asks, undoes both, and turns a Stop answer into a RunStopped
 * exception.
 */
#include "dialogs/user_interrupt.h"

#include "dialogs/box_text.h"

#include "base/exit_codes.h"
#include "base/failure.h"
#include "screen/hotkey_prompt.h"
#include "windows/boxes.h"
#include "windows/button_bar.h"
#include "windows/mouse_pointer.h"
#include "windows/shadows.h"
#include "windows/sound_and_keys.h"
#include "windows/timing.h"
#include "windows/window_print.h"

namespace zobrik {

namespace {

constexpr const char* kTitle = " User Interrupt ";
constexpr const char* kStopQuestion = "Stop the program?";
constexpr const char* kInFileQuestion =
    "Stop the program?  Skip this file or finish it and then stop?";

Window* open_interrupt_box(Ui& ui, int16_t top, int16_t left, int16_t rows, int16_t columns) {
    return open_box(ui.desk, top, left, rows, columns, kBoxTextFg, kBoxTextBg, kBoxFrameStyle,
                    kBoxTextFg, kBoxTextBg, kTitle, kBoxTitleFg, kBoxTitleBg, "", 0, 0);
}

// The window shadows as they were, put back when the small box has gone.
struct SavedShadows {
    // Copies the settings, since enable_shadows changes the desk's own. Nothing is put back on
    // destruction: restore() must be called.
    explicit SavedShadows(Desk& desk) : desk_(desk), settings_(desk.shadows) {}
    void restore() const {
        // Skipped only when shadows are off both now and in the saved copy; if just one is on, the
        // call is needed.
        if (settings_.type != 0 || desk_.shadows.type != 0)
            enable_shadows(desk_, settings_.type, settings_.fg, settings_.bg, settings_.character);
    }
    Desk& desk_;
    ShadowSettings settings_;
};

}  // namespace

int interrupt_dialog_between_files(Ui& ui) {
    // Clears the request that led here, and keys typed before the question, so that neither can
    // answer it.
    ui.keyboard.clear_break();
    flush_keyboard(ui.desk);
    Button buttons[] = {
        {"Resume", 6, 4, 4, 1, 1},
        {"Stop", 6, 4, 17, 0, 0},
    };
    char hotkeys[] = "RS";
    const SavedShadows shadows(ui.desk);
    enable_shadows(ui.desk, 1, 6, 0, 0);
    int16_t answer = 0;
    if (Window* box = open_interrupt_box(ui, 8, 25, 6, 27)) {
        ui.screen.hide_cursor();
        window_write_centred(ui.desk, box, kStopQuestion, 27, 1);
        answer = choose_button(ui.desk, box, buttons, 2, hotkeys, nullptr, 1, 8, 25, 1);
        close_window(ui.desk, box);
        ui.screen.normal_cursor();
    } else {
        answer = ask_choice(ui.screen, ui.keyboard, buttons, 2, kTitle, kStopQuestion, hotkeys, 1);
    }
    shadows.restore();
    // Only button 0 resumes; any other result counts as Stop.
    return answer == 0 ? kInterruptResume : kInterruptStop;
}

int interrupt_dialog_in_file(Ui& ui, const std::string& file_name, bool& asked_in_box) {
    ui.keyboard.clear_break();
    flush_keyboard(ui.desk);
    Button buttons[] = {
        {"Resume", 13, 6, 3, 1, 3},
        {"Stop", 13, 6, 21, 2, 0},
        {"sKip file", 13, 6, 39, 3, 1},
        {"Finish & stop", 13, 6, 57, 0, 2},
    };
    char hotkeys[] = "RSKF";
    Window* box = open_interrupt_box(ui, 7, 2, 8, 73);
    // Set before either return, so the caller learns which form was used whatever the answer is.
    asked_in_box = box != nullptr;
    if (!box)
        return ask_choice(ui.screen, ui.keyboard, buttons, 4, kTitle, kInFileQuestion, hotkeys,
                          kInFileStop);
    ui.screen.hide_cursor();
    // "Processing file " takes 16 of the 73 columns, which leaves 57 for the name.
    const std::string processing = "Processing file " + box_text(file_name, 73 - 16);
    window_write_centred(ui.desk, box, processing.c_str(), 73, 1);
    window_write_centred(ui.desk, box, kInFileQuestion, 73, 3);
    const int16_t answer =
        choose_button(ui.desk, box, buttons, 4, hotkeys, nullptr, 1, 7, 2, kInFileStop);
    close_window(ui.desk, box);
    ui.screen.normal_cursor();
    return answer;
}

int interrupt_dialog_in_file(Ui& ui, const std::string& file_name) {
    bool asked_in_box = false;
    return interrupt_dialog_in_file(ui, file_name, asked_in_box);
}

void BreakQuestion::on_break_request() {
    Desk& desk = ui_.desk;
    enable_shadows(desk, 1, 6, 0, 0);
    bool pointer_hidden = false;
    // The pointer is hidden only if it was showing, and the flag makes sure that only a hide done
    // here is matched by a show.
    if (ui_.keyboard.mouse_present() && desk.pointer_level == 0) {
        hide_mouse_pointer(desk);
        pointer_hidden = true;
    }
    const int answer = interrupt_dialog_between_files(ui_);
    if (pointer_hidden) {
        show_mouse_pointer(desk);
        delay(desk, 0, 0, 0, 20);
    }
    // The dialog restores the shadows it found, which were the ones switched on above, so they
    // have to be switched off here.
    enable_shadows(desk, 0, 0, 0, 0);
    // Thrown last, because nothing after it in this function would run and the pointer and shadows
    // must be settled first.
    if (answer == kInterruptStop) throw RunStopped{Failure::ending(kExitUserStop)};
}

}  // namespace zobrik
