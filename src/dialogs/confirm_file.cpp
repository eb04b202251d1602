#include "dialogs/confirm_file.h"

#include "platform/console_input.h"
#include "platform/console_output.h"

namespace zobrik {

int ask_console_choice(const std::vector<std::string>& labels, const std::string& title,
                       const std::string& text, const std::string& hotkeys, int stop_answer) {
    console_write("\n\t\t");
    console_write(title);
    console_write("\n");
    console_write(text);
    console_write("\n\n");
    for (;;) {
        console_write("Select: ");
        for (std::size_t i = 0; i < labels.size(); ++i) {
            console_write(labels[i]);
            console_write(i + 1 < labels.size() ? ", " : "? ");
        }
        console_flush();
        const int key = read_console_key();
        if (key < 0) {
            console_write("\n");
            return stop_answer;
        }
        if (key >= ' ' && key < 0x7F) console_write(std::string(1, static_cast<char>(key)));
        console_write("\n");
        const char letter =
            (key >= 'a' && key <= 'z') ? static_cast<char>(key - 32) : static_cast<char>(key);
        const std::size_t at = hotkeys.find(letter);
        if (letter != '\0' && at != std::string::npos) return static_cast<int>(at);
    }
}

int confirm_file_action(const std::string& verb, const std::string& file_name,
                        const std::string& set, bool of) {
    static const std::vector<std::string> kLabels = {"Yes", "Approve set", "No", "Skip set",
                                                     "Exit program"};
    const std::string title = " " + verb + " Alternatives ";
    const std::string text = "File " + file_name + (of ? " of" : " for") + " set {" + set + "}";
    return ask_console_choice(kLabels, title, text, "YANSE", kConfirmExitProgram);
}

}  // namespace zobrik
