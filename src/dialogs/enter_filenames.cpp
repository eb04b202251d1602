/*
 * Lets the user type the command line that was not given. enter_filenames sizes a box by the line
 * count of the usage text, prints that text, reads one line in the field below it and has
 * entered_words cut the line into the new arguments. Without a box the line is a fixed "-?", which
 * takes the same path through entered_words.
 */
#include "dialogs/enter_filenames.h"

#include <cstring>

#include "dialogs/dialog_state.h"
#include "screen/field_editor.h"
#include "windows/boxes.h"
#include "windows/window_print.h"

namespace zobrik {

namespace {

constexpr const char* kTitle = " Enter Filenames ";
constexpr const char* kPrompt = "Enter up to 10 file names or options:";

// The line breaks of the usage text after its first character; the one
// that ends the text starts no line of its own.  With the usage text's 15 the
// box stands at row 1, 21 rows inside, below the banner line.
int16_t usage_line_count(const char* usage_text) {
    int16_t lines = 0;
    // For "\nA\nB\n" the count is 1: the first character is passed over and the final break is not
    // counted. Testing *usage_text first keeps an empty text from being read beyond its end.
    for (const char* c = usage_text + 1; *usage_text && *c; ++c)
        if (*c == '\n' && c[1] != '\0') ++lines;
    return lines;
}

void print_usage(Desk& desk, Window* box, const char* usage_text) {
    const char* line = usage_text;
    while (*line) {
        const char* end = std::strchr(line, '\n');
        const std::size_t length = end ? static_cast<std::size_t>(end - line) : std::strlen(line);
        const std::string text(line, length);
        // The text goes in as the argument of "%s", so a percent sign in it is printed as it
        // stands.
        window_printf(desk, box, 1, end ? "%s\n" : "%s", text.c_str());
        line += length + (end ? 1 : 0);
    }
}

}  // namespace

// Quotes have no meaning here, so a name with a blank in it becomes two words.
std::vector<std::string> entered_words(const std::string& line) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (words.size() < kMaxEnteredWords) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string::npos) break;
        const std::size_t end = line.find_first_of(" \t", at);
        words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) break;
        at = end;
    }
    return words;
}

int enter_filenames(Ui& ui, const char* usage_text, std::vector<std::string>& arguments) {
    Desk& desk = ui.desk;
    const Keyboard::BreakChecksOff checks_off(ui.keyboard);
    const int16_t lines = usage_line_count(usage_text);
    save_dialog_cursor(ui);
    std::string line;
    Window* box =
        open_box(desk, static_cast<int16_t>((17 - lines) / 2), 2, static_cast<int16_t>(lines + 6),
                 74, kBoxTextFg, kBoxTextBg, kBoxFrameStyle, kBoxTextFg, kBoxTextBg, kTitle,
                 kBoxTitleFg, kBoxTitleBg, "", 0, 0);
    if (box) {
        ui.dialog.window = box;
        window_locate(desk, 0, 1);
        print_usage(desk, box, usage_text);
        window_locate(desk, static_cast<int16_t>(lines + 3), 2);
        window_write(desk, box, kPrompt);
        window_place_cursor(desk, static_cast<int16_t>(lines + 4), 2);
        // Every ending key accepts the line; Esc only empties it.
        edit_field(ui.screen, ui.keyboard, kEnteredLineLength, line, 1, 0);
        close_window(desk, box);
        ui.dialog.window = nullptr;
    } else {
        line = "-?";
    }
    restore_dialog_cursor(ui);
    const std::vector<std::string> words = entered_words(line);
    if (words.empty()) return 0;
    // Copied before assign replaces the whole vector. If the vector was empty, element 0 becomes
    // an empty string, so the words still start at element 1; two words return 3.
    const std::string program = arguments.empty() ? std::string() : arguments.front();
    arguments.assign(1, program);
    arguments.insert(arguments.end(), words.begin(), words.end());
    return static_cast<int>(arguments.size());
}

}  // namespace zobrik
