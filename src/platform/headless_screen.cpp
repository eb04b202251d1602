/*
 * Plays the terminal in memory: what the machine draws or writes lands in members that a test
 * reads back, while typed bytes and mouse reports join one script that next_byte reads from.
 * char_at, attribute_at and row_text ask the machine for the cells it holds, but shown_cell gives
 * what write_cells last delivered. Standard output written between take_screen and
 * give_back_screen waits in pending_.
 */
#include "platform/headless_screen.h"

#include <string>

namespace zobrik {

HeadlessScreen::HeadlessScreen(HeadlessOptions options) : options_(options), machine_(*this) {}

void HeadlessScreen::type(std::string_view bytes) {
    typed_.add(bytes);
}

void HeadlessScreen::pause() {
    typed_.add_pause();
}

void HeadlessScreen::mouse(int row, int column, bool left, bool right) {
    // A press of each button held, or a motion with none.
    std::string report;
    auto add = [&](int code, char final_byte) {
        report += "\x1b[<" + std::to_string(code) + ";" + std::to_string(column + 1) + ";" +
                  std::to_string(row + 1) + final_byte;
    };
    // Code 35 is 32 for motion plus 3 for no button; 0 is the left button and 2 the right. A final
    // M is a press, a final m a release.
    if (!left && !right) add(35, 'M');
    if (left) add(0, 'M');
    if (right) add(2, 'M');
    if (!left) add(0, 'm');
    if (!right) add(2, 'm');
    typed_.add(report);
}

uint8_t HeadlessScreen::char_at(int row, int column) const {
    return static_cast<uint8_t>(machine_.cell(row, column) & 0xFF);
}

uint8_t HeadlessScreen::attribute_at(int row, int column) const {
    return static_cast<uint8_t>(machine_.cell(row, column) >> 8);
}

std::string HeadlessScreen::row_text(int row, int column, int count) const {
    std::string text;
    for (int c = column; c < column + count && c < kScreenColumns; ++c)
        text += static_cast<char>(char_at(row, c));
    return text;
}

uint16_t HeadlessScreen::shown_cell(int row, int column) const {
    if (row < 0 || row >= kScreenRows || column < 0 || column >= kScreenColumns) return 0;
    return shown_[row * kScreenColumns + column];
}

bool HeadlessScreen::take_screen() {
    if (!options_.can_show) return false;
    showing_ = true;
    return true;
}

void HeadlessScreen::give_back_screen() {
    showing_ = false;
    output_ += pending_;
    pending_.clear();
}

void HeadlessScreen::write_output(const char* bytes, std::size_t count) {
    (showing_ ? pending_ : output_).append(bytes, count);
}

void HeadlessScreen::write_cells(int row, int column, const uint16_t* cells, int count) {
    for (int i = 0; i < count; ++i) {
        // Cells outside the screen are dropped, though they still count as sent.
        if (row >= 0 && row < kScreenRows && column + i >= 0 && column + i < kScreenColumns)
            shown_[row * kScreenColumns + column + i] = cells[i];
    }
    cells_sent_ += count;
}

}  // namespace zobrik
