/*
 * Asks what to do with one file, in a box of five buttons or on the bare screen when no box opens.
 * confirm_question builds the line that names the set, break_question cuts it into rows, and
 * confirm_file_action sizes the box from the uncut line. The cursor is saved before the box opens
 * and put back after it closes, and meanwhile ui.dialog records the box for close_open_dialog.
 */
#include "dialogs/confirm_file.h"

#include "dialogs/box_text.h"
#include "dialogs/dialog_state.h"
#include "platform/cp437.h"
#include "screen/hotkey_prompt.h"
#include "windows/boxes.h"
#include "windows/button_bar.h"
#include "windows/window_print.h"

namespace zobrik {

namespace {

constexpr int16_t kLeft = 18, kWidth = 41;
constexpr int16_t kQuestionRow = 5;

// Changes only the ASCII letters a to z, so other bytes, such as those of accented letters, pass
// through and the length stays the same.
std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return text;
}

bool is_separator(char c) {
    return c == '/' || c == '\\';
}

}  // namespace

std::string confirm_question(const std::string& set, bool of) {
    return std::string(of ? "of" : "for") + " set {" + upper(set) + "} ?";
}

std::vector<std::string> break_question(const std::string& question) {
    std::vector<std::string> rows;
    std::string rest = question;
    bool first = true;
    // A question of up to 41 characters stays one row. As an example, "for set {", 40 characters
    // without a separator and "} ?" make 52: the rows are "for set", then 41 characters from the
    // blank before the brace, then the last 4.
    while (rest.size() > static_cast<std::size_t>(kWidth)) {
        std::size_t cut = std::string::npos;
        if (first) {
            const std::size_t brace = rest.find(" {");
            if (brace != std::string::npos && brace > 0) cut = brace;
            first = false;
        }
        if (cut == std::string::npos) {
            // After the last separator among the next 40 characters after the first.
            for (std::size_t i = 40; i >= 1; --i)
                if (is_separator(rest[i])) {
                    // The separator stays at the end of its row.
                    cut = i + 1;
                    break;
                }
            if (cut == std::string::npos) cut = kWidth;
        }
        rows.push_back(rest.substr(0, cut));
        rest.erase(0, cut);
    }
    rows.push_back(rest);
    return rows;
}

int confirm_file_action(Ui& ui, const std::string& verb, const std::string& file_name,
                        const std::string& set, bool of) {
    save_dialog_cursor(ui);
    // The buttons, the letters in hotkeys and ConfirmAnswer share one order, since the chosen
    // index is returned as it is.
    Button buttons[] = {
        {"Yes", 12, 8, 5, 5, 2},        {"Approve set", 12, 8, 24, 4, 3},   {"No", 12, 12, 5, 0, 4},
        {"Skip set", 12, 12, 24, 1, 5}, {"Exit program", 12, 16, 14, 3, 0},
    };
    char hotkeys[] = "YANSE";
    // The box shows code page 437; the console form, the names as stored.
    const std::string question = confirm_question(cp437_from_utf8(set), of);
    int16_t height = 18;
    const auto length = static_cast<int16_t>(question.size());
    if (length > kWidth) {
        // One extra row for each further 41 characters begun: 42 characters give 1, 83 give 2. The
        // buttons and the height get the same number.
        const auto extra = static_cast<int16_t>((length - 1) / kWidth);
        shift_buttons(buttons, 5, extra);
        height = static_cast<int16_t>(height + extra);
    }
    const auto top = static_cast<int16_t>((23 - height) / 2);
    const std::string title = " " + verb + " Alternatives ";
    Window* box =
        open_box(ui.desk, top, kLeft, height, kWidth, kBoxTextFg, kBoxTextBg, kBoxFrameStyle,
                 kBoxTextFg, kBoxTextBg, title.c_str(), kBoxTitleFg, kBoxTitleBg, "", 0, 0);
    if (!box) {
        // Names are shown as they are stored: on this system their case matters.
        const std::string text =
            "File " + file_name + (of ? " of" : " for") + " set {" + upper(set) + "}";
        return ask_choice(ui.screen, ui.keyboard, buttons, 5, title.c_str(), text.c_str(), hotkeys,
                          kConfirmExitProgram);
    }
    ui.dialog.window = box;
    ui.screen.hide_cursor();
    window_write_centred(ui.desk, box, verb.c_str(), kWidth, 1);
    window_write_centred(ui.desk, box, box_text(file_name, kWidth).c_str(), kWidth, 3);
    int16_t row = kQuestionRow;
    for (const std::string& line : break_question(question))
        window_write_centred(ui.desk, box, line.c_str(), kWidth, row++);
    const int16_t answer = choose_button(ui.desk, box, buttons, 5, hotkeys, nullptr, 1, top, kLeft,
                                         kConfirmExitProgram);
    close_window(ui.desk, box);
    ui.dialog.window = nullptr;
    ui.screen.normal_cursor();
    restore_dialog_cursor(ui);
    return answer;
}

}  // namespace zobrik
