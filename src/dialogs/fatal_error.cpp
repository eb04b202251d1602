#include "dialogs/fatal_error.h"

#include <algorithm>

#include "base/text_format.h"
#include "dialogs/box_text.h"
#include "platform/cp437.h"
#include "windows/boxes.h"
#include "windows/sound_and_keys.h"
#include "windows/window_print.h"

namespace zobrik {

namespace {
constexpr int kMinWidth = 36;
constexpr int kMaxWidth = 78;
constexpr std::size_t kArgumentField = 79;  // characters the argument may take in the box
constexpr const char* kPressAnyKey = " Press any key to exit the program. ";
constexpr int16_t kTextFg = 7, kTextBg = 12;    // light grey on red
constexpr int16_t kTitleFg = 2, kTitleBg = 12;  // green on red

// The box: the message, the key prompt on its last row, one key.  False
// when no box can be opened.
bool show_fatal_box(Ui& ui, Message format, const FatalErrorLayout& layout) {
    Desk& desk = ui.desk;
    ui.screen.hide_cursor();
    Window* box = open_box(
        desk, static_cast<int16_t>(layout.top), static_cast<int16_t>(layout.left),
        static_cast<int16_t>(layout.inner_height), static_cast<int16_t>(layout.width), kTextFg,
        kTextBg, 2, kTextFg, kTextBg, kFatalErrorTitle, kTitleFg, kTitleBg, "", 0, 0);
    if (!box) return false;
    window_locate(desk, 0, 1);
    // The format is one of the program's own texts; the argument is passed
    // to its "%s" and never read as a format.
    window_printf(desk, box, 1, format.c_str(), layout.argument.c_str());
    if (!layout.reason.empty()) {
        window_locate(desk, static_cast<int16_t>(layout.line_count - 1), 0);
        window_write(desk, box, layout.reason.c_str());
    }
    window_locate(desk, static_cast<int16_t>(layout.inner_height - 1),
                  static_cast<int16_t>((layout.width - 36) / 2));
    window_write(desk, box, kPressAnyKey);
    flush_keyboard(desk);
    if (ui.keyboard.await_key())
        ui.keyboard.get_key();  // any key, Ctrl+C too; none at all when none can come
    close_window(desk, box);
    return true;
}

// A text of the message's own line as printed: centred in the box's width,
// or from its margin; shortened with " ..." where it does not fit.
std::string placed_text(const std::string& text, bool centre, int width, std::size_t field) {
    const int length = static_cast<int>(text.size());
    if (centre) {
        if (length > width) return text.substr(0, static_cast<std::size_t>(width - 4)) + " ...";
        return std::string(static_cast<std::size_t>((width - length) / 2), ' ') + text;
    }
    if (text.size() > field) return text.substr(0, field - 4) + " ...";
    return text;
}

}  // namespace

FatalErrorLayout fatal_error_layout(Message format, const std::string& argument, bool centre,
                                    const std::string& reason) {
    FatalErrorLayout layout;
    const int argument_length = static_cast<int>(argument.size());
    int width = std::max({kMinWidth, argument_length, static_cast<int>(reason.size())});

    // The first line is printed from column 1 of the box, the others from 0,
    // so the first line needs one column more.
    const std::size_t format_length = format.view().size();
    if (format.view().find('\n') == std::string_view::npos) {
        width = std::max(width, static_cast<int>(format_length) + 1);
        layout.line_count = 1;
    } else {
        int lines = 1;
        int line_length = 0;
        bool marked = false;
        for (const char* p = format.c_str(); *p; ++p) {
            if (p[0] == '%' && p[1] == 's') marked = true;
            if (*p == '\n') {
                int measured = line_length + (marked ? argument_length - 2 : 0) + (lines == 1);
                width = std::max(width, measured);
                ++lines;
                line_length = 0;
                marked = false;
            } else {
                ++line_length;
            }
        }
        if (line_length > 0)
            width = std::max(width, line_length + (marked ? argument_length - 2 : 0));
        layout.line_count = lines;
    }
    if (format_length == 0) layout.line_count = -1;
    if (!reason.empty() && layout.line_count > 0) ++layout.line_count;

    layout.inner_height = layout.line_count + 2;
    layout.width = std::min(width, kMaxWidth);
    layout.top = (23 - layout.inner_height) / 2;
    layout.left = (78 - layout.width) / 2;

    layout.argument = placed_text(argument, centre, layout.width, kArgumentField);
    if (!reason.empty() && layout.line_count > 0)
        layout.reason = placed_text(reason, centre, layout.width,
                                    static_cast<std::size_t>(layout.width));
    return layout;
}

void fatal_error(Ui& ui, Message format, const std::string& argument, bool centre,
                 const std::string& reason) {
    // The box measures and shows the argument in code page 437.
    const FatalErrorLayout in_box = fatal_error_layout(
        format, inert_box_text(cp437_from_utf8(argument)), centre, cp437_from_utf8(reason));
    if (show_fatal_box(ui, format, in_box)) {
        // The box is gone with the full screen: its text stays in the normal
        // output, whole, for the scrollback.
        if (ui.console.column() > 0) ui.console.write_error("\n");
        ui.console.write_error(kFatalErrorTitle);
        ui.console.write_error("\n");
        ui.console.write_error(format_message(format, argument));
        ui.console.write_error("\n");
        if (!in_box.reason.empty()) {
            ui.console.write_error(reason);
            ui.console.write_error("\n");
        }
    } else {
        // The console form is a message, so it goes to standard error.
        const FatalErrorLayout layout = fatal_error_layout(format, argument, centre, reason);
        ui.console.write_error("\n\n\t\t");
        ui.console.write_error(kFatalErrorTitle);
        ui.console.write_error("\n ");
        ui.console.write_error(format_message(format, layout.argument));
        if (!layout.reason.empty()) {
            ui.console.write_error("\n");
            ui.console.write_error(layout.reason);
        }
    }
    ui.screen.normal_cursor();
}

}  // namespace zobrik
