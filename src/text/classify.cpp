#include "text/classify.h"

#include "text/file_cleaner.h"

namespace zobrik {

namespace {

constexpr std::string_view kTitleStart = "  Title   :";
constexpr std::string_view kKeywordsStart = "  Keywords:";

bool begins_with_blank(std::string_view line) {
    return !line.empty() && is_blank(line[0]);
}

// Numbered message line: digits, a colon and a space at the text start.
bool is_numbered(std::string_view line, std::size_t text_start) {
    std::size_t i = text_start;
    if (i >= line.size() || !is_digit(line[i])) return false;
    while (i < line.size() && is_digit(line[i]))
        ++i;
    return i + 1 < line.size() && line[i] == ':' && line[i + 1] == ' ';
}

bool is_program_line(std::string_view line, Count16 width, std::size_t text_start,
                     const EngineSettings& settings) {
    if (width <= settings.MaxLineLength) return false;
    const std::string& at_start = settings.at_start;
    const std::string& at_end = settings.at_end;
    if (text_start < line.size() && at_start.find(line[text_start]) != std::string::npos)
        return true;
    if (line.size() >= 2 && at_end.find(line[line.size() - 2]) != std::string::npos) return true;
    if (settings.Numbers && has_sequence_numbers(line)) return true;
    if (settings.FTComments && line.size() >= 2 &&
        std::string_view("CcDd").find(line[0]) != std::string_view::npos && line[1] == ' ')
        return true;
    return false;
}

}  // namespace

void FileCleaner::set_leader(std::string_view text) {
    paragraph_.leader_text.assign(text.substr(0, kMaxLeaderLength));
}

Count16 indent_width(std::string_view line) {
    Count16 width = 0;
    for (char c : line) {
        if (c == '\t')
            width = static_cast<Count16>(width / 8 * 8 + 8);
        else if (c == ' ')
            ++width;
        else
            break;
    }
    return width;
}

bool has_sequence_numbers(std::string_view line) {
    std::size_t length = line.size();
    if (length > 0 && line.back() == '\n') --length;
    if (length < 80) return false;
    for (std::size_t i = 72; i < 80; ++i)
        if (!is_digit(line[i])) return false;
    return true;
}

LineKind FileCleaner::classify_line(std::string_view line, Count16 width, bool blanks_pending,
                                    std::string_view next, bool& forced_break) {
    ParagraphState& e = paragraph_;
    std::size_t text_start = 0;
    while (text_start < line.size() && is_blank(line[text_start]))
        ++text_start;

    if (is_numbered(line, text_start) || is_program_line(line, width, text_start, settings_)) {
        e.leader_text.clear();
        return kFixed;
    }

    if ((blanks_pending || e.previous_kind == kHangingIndent) && !begins_with_blank(line) &&
        begins_with_blank(next) && indent_width(next) >= settings_.MinHangingIndent) {
        forced_break = true;
        e.leader_text.clear();
        return kHangingIndent;
    }
    if (e.previous_kind == kHangingIndent) {
        if (begins_with_blank(line)) {
            set_leader(line.substr(0, text_start));
            return kHangingIndent;
        }
        forced_break = true;
    }

    if (line.starts_with(kTitleStart) && next.starts_with(kKeywordsStart)) {
        e.leader_text = "  ";
        e.title_block_count = 1;
        return kTitleKeywords;
    }

    if (line.starts_with("* ")) {
        if (line.size() > 2 && !is_white_space(line[2])) {
            e.leader_text = "  ";
            forced_break = true;
            return kBullet;
        }
    }
    if (e.previous_kind == kBullet && line.starts_with("  ")) return kBullet;

    if (line.size() >= 4 && line.substr(1, 3) == "---") {
        e.leader_text.clear();
        forced_break = true;
        return kTable;
    }
    if (e.previous_kind == kTable)
        return line.find('|') != std::string_view::npos ? kTable : kParagraphStart;

    const auto& leaders = settings_.par_leaders;
    for (std::size_t n = 1; n <= leaders.size(); ++n) {
        const std::string& entry = leaders[n - 1];
        if (entry.empty() || !line.substr(text_start).starts_with(entry)) continue;
        const LineKind kind = static_cast<LineKind>(kLeader + n);
        if (e.previous_kind == kind) return kind;
        if (next.size() >= text_start && next.substr(text_start).starts_with(entry)) {
            std::size_t end = text_start + entry.size();
            while (end < next.size() && is_blank(next[end]))
                ++end;
            set_leader(next.substr(0, end));
            return kind;
        }
    }

    e.leader_text.clear();
    if (!blanks_pending && !begins_with_blank(line)) return kPlain;
    if (e.previous_kind == kParagraphStart) forced_break = true;
    // An indented line over a line with the same indent: the words that the
    // fill carries down stay under it, not at column 0.
    if (text_start > 0 && next.size() > text_start && !is_white_space(next[text_start]) &&
        next.substr(0, text_start) == line.substr(0, text_start))
        set_leader(line.substr(0, text_start));
    return kParagraphStart;
}

}  // namespace zobrik
