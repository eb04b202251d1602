#include "text/classify.h"

#include <algorithm>
#include <array>

#include "platform/byte_scan.h"
#include "text/file_cleaner.h"
#include "text/fill.h"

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

unsigned char byte_at(std::string_view line, std::size_t i) {
    return static_cast<unsigned char>(line[i]);
}

bool is_valid_utf8(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size()) {
        const unsigned char c = byte_at(line, i);
        std::size_t follow = 0;
        char32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) {
            follow = 1;
            code = c & 0x1Fu;
        } else if (c >= 0xE0 && c <= 0xEF) {
            follow = 2;
            code = c & 0x0Fu;
        } else if (c >= 0xF0 && c <= 0xF4) {
            follow = 3;
            code = c & 0x07u;
        } else {
            return false;
        }
        if (i + follow >= line.size()) return false;
        for (std::size_t k = 1; k <= follow; ++k) {
            const unsigned char f = byte_at(line, i + k);
            if ((f & 0xC0u) != 0x80u) return false;
            code = code << 6 | (f & 0x3Fu);
        }
        // Overlong forms, surrogates and code points past U+10FFFF.
        if ((follow == 2 && code < 0x800) || (follow == 3 && code < 0x10000) ||
            (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return false;
        i += follow + 1;
    }
    return true;
}

// Box-drawing and block characters, U+2500 to U+259F.
bool has_utf8_drawing(std::string_view line) {
    for (std::size_t i = 0; i + 2 < line.size(); ++i) {
        if (byte_at(line, i) != 0xE2) continue;
        const unsigned char second = byte_at(line, i + 1);
        const unsigned char third = byte_at(line, i + 2);
        if (second == 0x94 || second == 0x95 || (second == 0x96 && third <= 0x9F)) return true;
    }
    return false;
}

bool is_cp437_drawing_byte(unsigned char c) {
    return c >= 0xB0 && c <= 0xDF;
}

// Box-drawing and block bytes of code page 437 (176 to 223).  The same
// bytes are accented capitals and signs in Latin-1, where they touch the
// letters or digits of their word; in a picture they stand between blanks,
// marks or each other.  A line draws when it holds a free run of two or
// more such bytes, or two free runs.
bool has_cp437_drawing(std::string_view line) {
    auto touches_word = [&](std::size_t i) {
        const unsigned char c = byte_at(line, i);
        return c >= 0x80 || is_letter(static_cast<char>(c)) || is_digit(static_cast<char>(c));
    };
    int free_runs = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        if (!is_cp437_drawing_byte(byte_at(line, i))) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && is_cp437_drawing_byte(byte_at(line, end)))
            ++end;
        const bool free =
            !(i > 0 && touches_word(i - 1)) && !(end < line.size() && touches_word(end));
        if (free && (end - i >= 2 || ++free_runs >= 2)) return true;
        i = end;
    }
    return false;
}

// A line of a picture: an escape sequence, or characters that draw.
bool draws(std::string_view line) {
    if (line.find('\x1b') != std::string_view::npos) return true;
    // Every character that draws is past ASCII: a table's row of bars and
    // words needs no look at each byte.
    const char* const end = line.data() + line.size();
    if (find_high_byte(line.data(), end) == end) return false;
    return is_valid_utf8(line) ? has_utf8_drawing(line) : has_cp437_drawing(line);
}

// A row of a table, with or without a border: three or more bars.
bool is_table_row(std::string_view line) {
    int bars = 0;
    for (char c : line)
        if (c == '|' && ++bars == 3) return true;
    return false;
}

// A header field or a speaker's turn: at column 0 an optional "(12) ", a
// name of letters, digits and hyphens that begins with a letter, a colon,
// then a blank or the line end.  Returns the width up to the text after
// the blanks that follow the colon, or 0 when the line has no such name.
std::size_t name_colon_width(std::string_view line) {
    std::size_t i = 0;
    if (i < line.size() && line[i] == '(') {
        std::size_t j = 1;
        while (j < line.size() && is_digit(line[j]))
            ++j;
        if (j == 1 || j >= line.size() || line[j] != ')') return 0;
        i = j + 1;
        while (i < line.size() && is_blank(line[i]))
            ++i;
    }
    if (i >= line.size() || !is_letter(line[i])) return 0;
    // Every line that begins with a word comes here: one look-up a byte.
    static constexpr auto kNameByte = [] {
        std::array<bool, 256> table{};
        for (int c = 0; c < 256; ++c)
            table[static_cast<std::size_t>(c)] =
                is_letter(static_cast<char>(c)) || is_digit(static_cast<char>(c)) || c == '-';
        return table;
    }();
    while (i < line.size() && kNameByte[static_cast<unsigned char>(line[i])])
        ++i;
    if (i + 1 >= line.size() || line[i] != ':' || !is_white_space(line[i + 1])) return 0;
    ++i;
    const std::size_t text = line.find_first_not_of(" \t", i);
    return display_width(line.substr(0, text == std::string_view::npos ? i : text));
}

// A picture or table line, a signature separator or a fortune separator.
bool is_written_as_it_stands(std::string_view line) {
    // Pictures and table rows need an escape, a bar or a byte past ASCII.
    const bool marked = holds_escape_bar_or_high_byte(line.data(), line.data() + line.size());
    return (marked && (draws(line) || is_table_row(line))) || line == "--\n" || line == "-- \n" ||
           line == "%\n";
}

// In a UTF-8 text a no-break space at the start of a line indents it as a
// blank does.
bool begins_indented(std::string_view line, TextWidths widths) {
    return begins_with_blank(line) ||
           (widths == TextWidths::Columns && line.starts_with("\xC2\xA0"));
}

// A line at column 0 that the paragraph before it may take in: text that
// is not written as it stands.
bool may_continue_at_column_0(std::string_view line, TextWidths widths) {
    return !line.empty() && !is_white_space(line[0]) && !begins_indented(line, widths) &&
           !is_written_as_it_stands(line);
}

}  // namespace

void FileCleaner::set_leader(std::string_view text) {
    std::size_t length = std::min(text.size(), kMaxLeaderLength);
    // The leader's limit never cuts a character of a UTF-8 text in two.
    if (widths_ == TextWidths::Columns)
        while (length > 0 && length < text.size() &&
               (static_cast<unsigned char>(text[length]) & 0xC0u) == 0x80u)
            --length;
    paragraph_.leader_text.assign(text.substr(0, length));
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
    e.as_it_stands = false;
    std::size_t text_start = 0;
    while (text_start < line.size() && is_blank(line[text_start]))
        ++text_start;

    const bool was_named = e.named;
    e.named = false;
    if (is_written_as_it_stands(line)) {
        // Written as it stands, ending any paragraph; a table goes on after it.
        e.leader_text.clear();
        e.as_it_stands = true;
        forced_break = true;
        return e.previous_kind == kTable ? kTable : kFixed;
    }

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
    // Blank lines end a table.
    if (e.previous_kind == kTable && !blanks_pending)
        return line.find('|') != std::string_view::npos ? kTable : kParagraphStart;

    // Header fields and speakers' turns, two or more in a row, are never
    // joined to each other; a long one is filled under its own text.
    if (const std::size_t name_width = name_colon_width(line); name_width != 0) {
        if (was_named || name_colon_width(next) != 0) {
            e.named = true;
            forced_break = true;
            e.leader_text.assign(std::min(name_width, kMaxLeaderLength), ' ');
            return kParagraphStart;
        }
    }

    const auto& leaders = settings_.par_leaders;
    const bool may_be_quoted = text_start < line.size() &&
                               leader_first_bytes_[static_cast<unsigned char>(line[text_start])];
    for (std::size_t n = 1; may_be_quoted && n <= leaders.size(); ++n) {
        const std::string& entry = leaders[n - 1];
        if (entry.empty() || text_start >= line.size() || line[text_start] != entry.front() ||
            !line.substr(text_start).starts_with(entry))
            continue;
        const LineKind kind = static_cast<LineKind>(kLeader + n);
        if (e.previous_kind == kind) return kind;
        // The next line is quoted at the same column: only blanks stand
        // before its mark, so no text of it goes into the leader.
        if (next.size() >= text_start && next.substr(text_start).starts_with(entry) &&
            std::all_of(next.begin(), next.begin() + static_cast<std::ptrdiff_t>(text_start),
                        is_blank)) {
            std::size_t end = text_start + entry.size();
            while (end < next.size() && is_blank(next[end]))
                ++end;
            set_leader(next.substr(0, end));
            return kind;
        }
    }

    e.leader_text.clear();
    if (!blanks_pending && !begins_indented(line, widths_)) return kPlain;
    if (e.previous_kind == kParagraphStart) forced_break = true;
    // The words that the fill carries down from an indented line stay under
    // its indent, unless the next line goes on with the paragraph at column 0.
    if (text_start > 0 && !may_continue_at_column_0(next, widths_))
        set_leader(line.substr(0, text_start));
    return kParagraphStart;
}

}  // namespace zobrik
