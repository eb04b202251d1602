#include "text/fill.h"

#include "config/settings.h"
#include "text/engine.h"
#include "text/engine_state.h"
#include "text/output.h"

namespace zobrik {

namespace {

constexpr std::string_view kSeparators = " \t\n\r\f";
constexpr std::size_t kTitleIndent = 12;

bool is_separator(char c) {
    return kSeparators.find(c) != std::string_view::npos;
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A new output line of the paragraph begins with its leader, or with the
// twelve columns under a Title or Keywords text.
void start_continuation_line(LineKind kind) {
    EngineState& e = engine;
    if (kind == kTitleKeywords && e.title_block_count < 3)
        e.paragraph_line.assign(kTitleIndent, ' ');
    else
        e.paragraph_line = e.leader_text;
}

}  // namespace

std::size_t display_width(std::string_view text) {
    std::size_t width = 0;
    for (char c : text)
        width = c == '\t' ? width / 8 * 8 + 8 : width + 1;
    return width;
}

bool is_one_space_word(std::string_view word) {
    for (const std::string& entry : text_lists.one_space_words) {
        if (entry.size() != word.size()) continue;
        bool same = true;
        for (std::size_t i = 0; same && i < word.size(); ++i)
            same = lower(entry[i]) == lower(word[i]);
        if (same) return true;
    }
    return false;
}

bool is_sentence_end(std::string_view word) {
    if (word.empty()) return false;
    // A closing parenthesis or quote after the full stop does not hide it.
    if (word.size() >= 2) {
        const char last = word.back();
        if (last == ')' || last == '\'' || last == '"') word.remove_suffix(1);
    }
    const char last = word.back();
    if (last != '.' && last != '!' && last != '?') return false;
    if (last != '.' || word.size() == 1) return true;
    if (is_one_space_word(word)) return false;
    if (word.size() == 2) return true;
    return word[word.size() - 3] != '.';  // e.g. and U.S. take one blank
}

std::string_view WordCutter::next(uint16_t room, bool& no_blank) {
    std::string_view word;
    if (!remainder_.empty()) {
        word = remainder_;
        remainder_ = {};
    } else {
        while (position_ < line_.size() && is_separator(line_[position_]))
            ++position_;
        std::size_t end = position_;
        while (end < line_.size() && !is_separator(line_[end]))
            ++end;
        word = line_.substr(position_, end - position_);
        position_ = end;
    }
    no_blank = false;
    if (word.empty()) return word;

    const std::size_t hyphen = word.find('-');
    if (hyphen == std::string_view::npos) return word;
    std::size_t run_end = hyphen;
    while (run_end < word.size() && word[run_end] == '-')
        ++run_end;
    const std::size_t word_end = static_cast<std::size_t>(word.data() - line_.data()) + word.size();
    if (run_end == word.size()) {
        // A word broken at the end of its input line joins the next line's
        // first word.
        const bool last_of_line = word_end >= line_.size() || line_[word_end] == '\n';
        if (last_of_line && is_letter(word.front())) no_blank = true;
    } else if (word.size() > room && is_letter(word.front()) && is_letter(word[run_end])) {
        remainder_ = word.substr(run_end);
        word = word.substr(0, run_end);
        no_blank = true;
    }
    return word;
}

void fill_paragraph(const std::string& line, std::size_t start_offset, LineKind kind) {
    EngineState& e = engine;
    std::string& out = e.paragraph_line;
    const std::size_t max_length = settings.MaxLineLength;
    if (!work_file.file_changed) e.input_copy.assign(line, 0, max_length + 2);

    std::size_t column = display_width(out);
    const std::size_t start = start_offset != 0 ? start_offset : leader_skip(line, e.leader_text);
    WordCutter cutter(std::string_view(line).substr(start < line.size() ? start : line.size()));
    // Set when a word too long for any line was written alone and that line
    // repeats the input line exactly: that is no change.
    bool line_reproduced = false;
    // Whether the open line holds text of this input line, and whether such a
    // line went out while words of the input line were still to come: then
    // the input line was split, which always counts as a change.
    bool holds_own_text = start_offset != 0 && !holds_only_leader(out, e.leader_text);
    bool split = false;

    auto room_left = [&] { return static_cast<uint16_t>(max_length - column); };
    bool no_blank = false;
    std::string_view word = cutter.next(room_left(), no_blank);
    while (!word.empty()) {
        if (column + word.size() <= max_length) {
            out.append(word);
            if (!no_blank) {
                out.push_back(' ');
                ++column;
            }
            if (settings.TwoSpaceTest && is_sentence_end(word)) {
                out.push_back(' ');
                ++column;
            }
            column += word.size();
            holds_own_text = true;
            word = cutter.next(room_left(), no_blank);
            continue;
        }
        if (column == 0 || holds_only_leader(out, e.leader_text)) {
            // Too wide even for a line of its own: it goes alone after the
            // leader, however long it is, and is never tried again.
            out.append(word);
            holds_own_text = true;
            line_reproduced =
                std::string_view(out) == std::string_view(line).substr(0, line.size() - 1);
            word = cutter.next(0, no_blank);
        }
        if (holds_own_text && !line_reproduced) split = true;
        flush_paragraph(true, kind);
        start_continuation_line(kind);
        column = display_width(out);
        holds_own_text = false;
    }

    if (work_file.file_changed) return;
    if (split) {
        work_file.file_changed = true;
        return;
    }
    if (line_reproduced && holds_only_leader(out, e.leader_text)) return;
    // The two blanks after the last word are left out of the comparison.
    bool differs;
    if (out.size() < 2) {
        differs = e.input_copy != out;
    } else {
        const std::size_t compared = out.size() - 2;
        differs = e.input_copy.compare(0, compared, out, 0, compared) != 0;
    }
    if (differs) work_file.file_changed = true;
}

}  // namespace zobrik
