#include "platform/console_output.h"

#include <stdarg.h>
#include <stdio.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

namespace zobrik {

namespace {
ConsoleMirror console_mirror;
std::string* console_capture = nullptr;
int terminal_override = -1;
int column = 0;

void track(std::string_view text) {
    for (char c : text) {
        if (c == '\n' || c == '\r')
            column = 0;
        else if (c == '\t')
            column = column / 8 * 8 + 8;
        else if (c == '\b')
            column = column > 0 ? column - 1 : 0;
        else
            ++column;
    }
}

int terminal_width() {
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}
}  // namespace

void console_write(std::string_view text) {
    if (text.empty()) return;
    if (console_capture) {
        console_capture->append(text);
    } else {
        // Shares stdout's buffer with everything else that prints, so the
        // order holds; a failed write (a reader that went away) is ignored.
        (void)std::fwrite(text.data(), 1, text.size(), stdout);
    }
    track(text);
    if (console_mirror.write) console_mirror.write(text);
}

void console_printf(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    if (length > 0) {
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        std::vsnprintf(text.data(), text.size(), format, again);
        text.resize(static_cast<std::size_t>(length));
        console_write(text);
    }
    va_end(again);
}

void console_flush() {
    if (!console_capture) std::fflush(stdout);
}

bool console_is_terminal() {
    if (terminal_override >= 0) return terminal_override != 0;
    static const bool is_terminal = ::isatty(STDOUT_FILENO) == 1;
    return is_terminal;
}

int console_column() {
    return column;
}

void console_erase_to(int to_column) {
    if (!console_is_terminal() || to_column >= column) return;
    // The terminal wraps long output onto further rows: go up to the row
    // where `to_column` lies, then to its column, and clear from there on.
    const int width = terminal_width();
    const int start_row = to_column / width;
    const int end_row = (column - 1) / width;
    std::string moves;
    if (end_row > start_row) moves += "\x1b[" + std::to_string(end_row - start_row) + "A";
    moves += "\r";
    if (to_column % width > 0) moves += "\x1b[" + std::to_string(to_column % width) + "C";
    moves += "\x1b[J";
    if (console_capture)
        console_capture->append(moves);
    else
        (void)std::fwrite(moves.data(), 1, moves.size(), stdout);
    column = to_column;
    if (console_mirror.erase_to) console_mirror.erase_to(to_column);
}

void set_console_mirror(ConsoleMirror mirror) {
    console_mirror = mirror;
}
void set_console_capture(std::string* capture) {
    console_capture = capture;
    column = 0;
}
void set_console_terminal_for_test(int is_terminal) {
    terminal_override = is_terminal;
}

}  // namespace zobrik
