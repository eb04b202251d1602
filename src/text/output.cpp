#include <string_view>

#include "text/file_cleaner.h"

namespace zobrik {

void FileCleaner::flush_paragraph(bool justify, LineKind kind) {
    std::string& line = paragraph_line_;
    join_pending_ = false;
    if (line.empty()) return;
    if (holds_only_leader(line, paragraph_.leader_text)) {
        line.clear();
        return;
    }
    trim_line(line, true);
    write_output_line(line, justify, kind);
    line.clear();
}

void FileCleaner::write_output_line(std::string& line, bool justify, LineKind kind) {
    if (settings_.justify && justify) justify_line(line, kind);
    write_line_as_it_stands(line);
}

void FileCleaner::write_line_as_it_stands(const std::string& line) {
    // With LF line ends a CR before the newline would read back as part of
    // a CR LF line end, and the blanks before it as trailing blanks: the
    // line ends before both.
    const std::size_t size = line.size();
    if (out_.line_end() == LineEnding::Lf && size >= 2 && line[size - 2] == '\r' &&
        line[size - 1] == '\n') {
        std::size_t body = size - 2;
        while (body > 0 && (line[body - 1] == '\r' || is_blank(line[body - 1])))
            --body;
        std::string tidy = line.substr(0, body);
        tidy.push_back('\n');
        (void)out_.write_line(tidy);
        return;
    }
    // A failed write is noted in the writer; clean_file reports it.
    (void)out_.write_line(line);
}

void FileCleaner::justify_line(std::string& line, LineKind kind) {
    std::string& copy = justify_buffer_;
    copy = line;
    const std::size_t size = copy.size();

    // Where justification starts: after the term of a hanging-indent line,
    // after the leader of a quoted line, else at the start.
    std::size_t start = 0;
    if (kind == kHangingIndent) {
        std::size_t gap = std::string::npos;
        for (std::size_t i = 0; i < size; ++i) {
            if (copy[i] == '\t' || (copy[i] == ' ' && i + 1 < size && copy[i + 1] == ' ')) {
                gap = i;
                break;
            }
        }
        if (gap != std::string::npos) {
            start = gap;
            while (start < size && is_blank(copy[start]))
                ++start;
        }
    } else if (is_leader_kind(kind)) {
        start = leader_skip(copy, paragraph_.leader_text);
    }
    for (std::size_t i = start; i < size; ++i)
        if (copy[i] == '\t') copy[i] = ' ';

    // The text before the first word after the start stays as it is.
    std::size_t fixed = start;
    while (fixed < size && copy[fixed] == ' ')
        ++fixed;
    while (fixed < size && copy[fixed] != ' ')
        ++fixed;

    int gaps = 0;
    for (std::size_t i = fixed; i < size;) {
        if (copy[i] != ' ') {
            ++i;
            continue;
        }
        while (i < size && copy[i] == ' ')
            ++i;
        if (i < size && copy[i] != '\n') ++gaps;
    }
    if (gaps == 0) return;
    file_changed_ = true;

    // Characters past ASCII take fewer columns than bytes; a tab counts one
    // here, as every byte of a text measured by bytes does.
    std::size_t excess = 0;
    if (widths_ == TextWidths::Columns) {
        std::size_t piece = 0;
        while (piece < size) {
            std::size_t tab = copy.find('\t', piece);
            if (tab == std::string::npos) tab = size;
            const std::string_view part(copy.data() + piece, tab - piece);
            excess += part.size() - word_width(part, widths_);
            piece = tab + 1;
        }
    }
    const int total =
        static_cast<int>(settings_.MaxLineLength) - static_cast<int>(size - excess) + 1;
    if (total < 0) return;
    const int per = total / gaps;
    const int rest = total - per * gaps;

    std::string rebuilt = line.substr(0, fixed);
    int gap_number = 1;
    int extras = 0;
    for (std::size_t i = fixed; i < size;) {
        std::size_t blanks_end = i;
        while (blanks_end < size && copy[blanks_end] == ' ')
            ++blanks_end;
        const int blanks = static_cast<int>(blanks_end - i);
        const char before = copy[i - 1];
        int width = per + blanks;
        if (extras < rest && blanks == 2 &&
            std::string_view(".!?)'\"").find(before) != std::string_view::npos) {
            ++width;
            ++extras;
        }
        if (gap_number * rest - extras * gaps >= gaps) {
            ++width;
            ++extras;
        }
        rebuilt.append(static_cast<std::size_t>(width), ' ');
        std::size_t word_end = blanks_end;
        while (word_end < size && copy[word_end] != ' ')
            ++word_end;
        rebuilt.append(copy, blanks_end, word_end - blanks_end);
        ++gap_number;
        i = word_end;
    }
    line.swap(rebuilt);
}

}  // namespace zobrik
