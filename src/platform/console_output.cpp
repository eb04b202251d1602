#include "platform/console_output.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

#include "platform/front_end.h"
#include "platform/machine.h"

namespace zobrik {

namespace {

int terminal_width() {
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

}  // namespace

Console::Console(Machine& machine) : machine_(machine) {}

bool Console::is_terminal() const {
    if (terminal_override_ >= 0) return terminal_override_ != 0;
    return machine_.front_end().output_is_terminal();
}

void Console::track(std::string_view text) {
    for (char c : text) {
        if (c == '\n' || c == '\r')
            column_ = 0;
        else if (c == '\t')
            column_ = column_ / 8 * 8 + 8;
        else if (c == '\b')
            column_ = column_ > 0 ? column_ - 1 : 0;
        else
            ++column_;
    }
}

void Console::emit(std::string_view text) {
    if (capture_) {
        capture_->append(text);
        return;
    }
    machine_.front_end().write_output(text.data(), text.size());
    // On a terminal the cells follow the output, so that a box opens over it.
    if (machine_.front_end().output_is_terminal()) machine_.mirror_output(text);
}

void Console::write(std::string_view text) {
    if (text.empty()) return;
    emit(text);
    track(text);
}

void Console::flush() {
    if (!capture_) machine_.front_end().flush_output();
}

void Console::erase_to(int to_column) {
    if (!is_terminal() || to_column >= column_) return;
    // The terminal wraps long output onto further rows: go up to the row
    // where `to_column` lies, then to its column, and clear from there on.
    const int width = terminal_width();
    const int start_row = to_column / width;
    const int end_row = (column_ - 1) / width;
    std::string moves;
    if (end_row > start_row) moves += "\x1b[" + std::to_string(end_row - start_row) + "A";
    moves += "\r";
    if (to_column % width > 0) moves += "\x1b[" + std::to_string(to_column % width) + "C";
    moves += "\x1b[J";
    emit(moves);
    column_ = to_column;
}

void Console::write_error(std::string_view text) {
    if (capture_) {
        capture_->append(text);
        return;
    }
    machine_.front_end().write_text(text.data(), text.size());
}

void Console::capture(std::string* capture) {
    capture_ = capture;
    column_ = 0;
}

}  // namespace zobrik
