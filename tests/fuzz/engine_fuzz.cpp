// The text engine on any bytes, with its settings taken from the first bytes:
// a line limit of 10 to 250 or -U, -J, -C, paragraph leaders, one-space
// words and noise rules.  Checked on every input:
//   - a text with a NUL anywhere, or anything but Ctrl-Z after its first
//     Ctrl-Z, is no text and is left; further Ctrl-Z bytes have no say;
//   - without noise rules no non-blank character is lost, added or moved,
//     apart from hyphens (rejoined words) and the leaders' own characters
//     (the quote marks of re-flowed lines); with rules the output's
//     characters are a subsequence of the input's;
//   - no output line is wider than the limit, except a line of one word, a
//     line that stood so in the input, the start of a table line kept to its
//     last blank before column 81, and with -J a line whose tabs make it
//     wider in columns than in characters (widths in columns of the terminal
//     when the whole text is valid UTF-8 with a character past ASCII, else
//     one a byte), and no UTF-8 character is cut;
//   - cleaning the cleaned text again changes no word (without rules; its
//     line breaks may move, since where a paragraph may start depends on the
//     widths of the lines, and a break after a hyphen may become a blank);
//   - -C counts exactly the lines wider than the limit;
//   - the words taken in runs fill the lines the words one by one fill;
//   - a text cut into pieces on two helpers is the text cleaned whole.
#include <utf8proc.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings.h"
#include "fuzz_input.h"
#include "run/options.h"
#include "text/engine.h"
#include "text/file_cleaner.h"
#include "support/memory_file.h"
#include "text/noise_rules.h"
#include "text/pieces.h"
#include "text/text_io.h"

namespace zobrik::fuzz {
namespace {

// The engine's blanks, and the separators between the words it re-flows
// (a form feed or a carriage return inside a line parts two words).
bool is_blank(char c) {
    return c == ' ' || c == '\t';
}
bool is_space(char c) {
    return is_blank(c) || c == '\n' || c == '\r' || c == '\f';
}

// The text the engine reads: up to the first Ctrl-Z, CR LF as LF.
std::string readable_text(std::string_view bytes) {
    const std::string_view before_eof = bytes.substr(0, bytes.find('\x1A'));
    std::string text;
    for (std::size_t i = 0; i < before_eof.size(); ++i)
        if (!(before_eof[i] == '\r' && i + 1 < before_eof.size() && before_eof[i + 1] == '\n'))
            text += before_eof[i];
    return text;
}

std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string without_trailing_blanks(std::string line) {
    while (!line.empty() && is_blank(line.back()))
        line.pop_back();
    return line;
}

// True when the text is valid UTF-8; past_ascii tells whether it holds a
// character past ASCII.
bool valid_utf8(std::string_view text, bool& past_ascii) {
    const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(text.size());
    past_ascii = false;
    while (left > 0) {
        utf8proc_int32_t code = 0;
        const utf8proc_ssize_t length = utf8proc_iterate(p, left, &code);
        if (length <= 0) return false;
        past_ascii = past_ascii || code >= 0x80;
        p += length;
        left -= length;
    }
    return true;
}

// Whether the engine measures the text in columns.
bool in_columns(std::string_view text) {
    bool past_ascii = false;
    return valid_utf8(text, past_ascii) && past_ascii;
}

// Columns of a line as the engine counts them: tabs run to the next multiple
// of 8, another ASCII byte is one column, and in a text measured in columns
// any other character its width in a terminal.
std::size_t width_of(std::string_view line, bool columns = false) {
    std::size_t column = 0;
    for (std::size_t i = 0; i < line.size();) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c < 0x80 || !columns) {
            column = c == '\t' ? (column / 8 + 1) * 8 : column + 1;
            ++i;
            continue;
        }
        utf8proc_int32_t code = 0;
        const utf8proc_ssize_t length = utf8proc_iterate(
            reinterpret_cast<const utf8proc_uint8_t*>(line.data() + i),
            static_cast<utf8proc_ssize_t>(line.size() - i), &code);
        if (length <= 0) return SIZE_MAX;  // a character was cut
        column += static_cast<std::size_t>(utf8proc_charwidth(code));
        i += static_cast<std::size_t>(length);
    }
    return column;
}

// The non-blank characters that no rule may drop or change.
std::string kept_characters(std::string_view text, std::string_view leader_characters) {
    std::string kept;
    for (const char c : text)
        if (!is_space(c) && c != '-' && leader_characters.find(c) == std::string_view::npos)
            kept += c;
    return kept;
}

// The words of a text, each cut after its hyphens: whether a line break or
// a blank after a hyphen joins or parts the words is the engine's choice, so
// "hyphen-ated", "hyphen- ated" and "hyphen-\nated" read the same, and
// "hyphenated" does not.  The leaders' characters count as blanks:
// re-flowing a quoted paragraph drops the quote marks of the lines it joins.
std::vector<std::string> words_of(std::string_view text, std::string_view leader_characters) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        if (is_space(c) || leader_characters.find(c) != std::string_view::npos) {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
            if (c == '-') {
                words.push_back(word);
                word.clear();
            }
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// A table's border (dashes in its characters 2 to 4) or a row (a bar): such
// a line starts a refilled paragraph only at 81 columns, and keeps its own
// start up to its last blank before that column, whatever the limit.
bool is_table_start(std::string_view line, const std::vector<std::string>& old_lines,
                    bool columns) {
    if (width_of(line, columns) > 80) return false;
    return std::any_of(old_lines.begin(), old_lines.end(), [&](const std::string& old) {
        const bool border = old.size() >= 4 && old.compare(1, 3, "---") == 0;
        return (border || old.find('|') != std::string::npos) && old.starts_with(line);
    });
}

// -J counts a line's length with a tab counting one: a tab in the start
// that the justified line keeps as it stood makes the line wider than the
// limit, by the tab's other columns.
bool is_justified_with_tabs(std::string_view line, const EngineSettings& engine, bool columns) {
    std::string tabs_as_one(line);
    std::replace(tabs_as_one.begin(), tabs_as_one.end(), '\t', ' ');
    return engine.justify && line.find('\t') != std::string_view::npos &&
           width_of(tabs_as_one, columns) <= engine.MaxLineLength;
}

bool is_subsequence(std::string_view part, std::string_view whole) {
    std::size_t at = 0;
    for (const char c : whole)
        if (at < part.size() && part[at] == c) ++at;
    return at == part.size();
}

// A line of one word (after its indent and leader marks).
bool is_one_word(std::string_view line, std::string_view leader_characters) {
    std::size_t at = 0;
    while (at < line.size() &&
           (is_blank(line[at]) || leader_characters.find(line[at]) != std::string_view::npos))
        ++at;
    const std::string_view rest = line.substr(at);
    return std::none_of(rest.begin(), rest.end(), is_blank);
}

// Short texts from a small alphabet, so that the leaders, words and rules
// meet the text often.
std::string small_text(Input& input, std::size_t longest) {
    static constexpr std::string_view kAlphabet = ">:|#*-. abAB1";
    std::string text;
    const std::size_t length = 1 + input.byte() % longest;
    for (std::size_t i = 0; i < length; ++i)
        text += kAlphabet[input.byte() % kAlphabet.size()];
    return text;
}

struct Case {
    Settings settings;
    RuleList rules;
    bool count_only = false;
    std::string leader_characters;
};

Case case_from(Input& input) {
    Case c;
    std::vector<std::string> arguments = {"zobrik"};
    const uint8_t switches = input.byte();
    arguments.push_back("-" + std::to_string(input.number(10, 250)));
    if (switches & 0x01) arguments.push_back("-J");
    if (switches & 0x02) arguments.push_back("-U");
    c.count_only = (switches & 0x04) != 0;
    if (c.count_only) arguments.push_back("-C");
    FUZZ_CHECK(apply_switches(c.settings, arguments).ok(), "switches refused");
    EngineSettings& engine = c.settings.engine;
    engine.TwoSpaceTest = (switches & 0x08) != 0;
    engine.FullLine = (switches & 0x10) != 0;
    engine.Numbers = (switches & 0x20) != 0;
    engine.FTComments = (switches & 0x40) != 0;
    engine.MinWrapStartLength =
        static_cast<uint16_t>(std::min<int>(engine.MaxLineLength, input.number(0, 250)));
    engine.MaxAdjacentBlankLines = static_cast<uint16_t>(input.number(0, 3));
    engine.MinHangingIndent = static_cast<uint16_t>(input.number(1, 40));

    const uint8_t lists = input.byte();
    for (int n = lists & 3; n > 0; --n) {
        engine.par_leaders.push_back(small_text(input, kMaxLeaderEntry));
        for (const char ch : engine.par_leaders.back())
            if (ch != ' ') c.leader_characters += ch;
    }
    for (int n = lists >> 2 & 3; n > 0; --n)
        engine.one_space_words.push_back(small_text(input, kMaxOneSpaceWord));
    if (lists & 0x10) engine.at_start = small_text(input, 3);
    if (lists & 0x20) engine.at_end = small_text(input, 3);
    for (int n = lists >> 6; n > 0; --n) {
        SkipRule rule;
        rule.before = static_cast<int16_t>(input.number(0, 3));
        rule.after_alone = static_cast<int16_t>(input.number(0, 3));
        rule.after_more = static_cast<int16_t>(input.number(0, 3));
        rule.prefix = small_text(input, 8);
        c.rules.add(rule);
    }
    return c;
}

void check_count(std::string_view bytes, const EngineSettings& engine) {
    TextReader reader(bytes);
    const bool columns = in_columns(bytes);
    const Result<LongLineCount> counted =
        count_long_lines(reader, engine, columns ? TextWidths::Columns : TextWidths::Bytes);
    FUZZ_CHECK(counted.ok(), "the count failed on memory");
    const std::size_t eof = bytes.find('\x1A');
    if (bytes.find('\0') != std::string_view::npos ||
        (eof != std::string_view::npos &&
         bytes.find_first_not_of('\x1A', eof) != std::string_view::npos)) {
        FUZZ_CHECK(counted.value().count == 0, "-C counted lines of no text:\n" + shown(bytes));
        return;
    }
    uint64_t expected = 0, first = 0, number = 0;
    for (std::string line : lines_of(readable_text(bytes))) {
        ++number;
        line.erase(0, line.find_first_not_of('\r'));
        // A line too long for the arrays is long whatever its width.
        if (line.size() + 2 > engine.ArraySize ||
            width_of(without_trailing_blanks(line), columns) > engine.MaxLineLength) {
            ++expected;
            if (first == 0) first = number;
        }
    }
    FUZZ_CHECK(counted.value().count == expected && counted.value().first_line == first,
               "-C counted " + std::to_string(counted.value().count) + " from line " +
                   std::to_string(counted.value().first_line) + ", not " +
                   std::to_string(expected) + " from " + std::to_string(first) + ":\n" +
                   shown(bytes));
}

// Cut into pieces of a fifth of it, each begun a ninth of it earlier, on
// two helpers: a text whose lines let it be is cleaned as one cleaner does.
void check_pieces(std::string_view bytes, const Case& c, const CleanedBytes& cleaned) {
    const EngineSettings& engine = c.settings.engine;
    PieceSurvey survey(longest_piece_line(engine));
    survey.feed(bytes);
    if (!survey.lines_fit()) return;
    test::MemoryFile file(bytes, 7);
    std::string in_pieces;
    TextWriter out(in_pieces);
    Host asks_no_one;
    const Result<CleanReport> report =
        clean_in_pieces(file, out, engine, c.rules, asks_no_one, text_widths(bytes), 2,
                        PieceSizes{1 + bytes.size() / 5, bytes.size() / 9});
    FUZZ_CHECK(report.ok() && in_pieces == cleaned.bytes &&
                   report->file_changed == cleaned.report.file_changed &&
                   report->outcome == cleaned.report.outcome,
               "cleaned in pieces:\n" + shown(in_pieces) + "\nnot\n" + shown(cleaned.bytes) +
                   "\nfrom\n" + shown(bytes));
}

// The filling takes runs of plain words at once, for speed: the words one by
// one give the same text and the same change flag.  They are read as the run
// reads a file, whose lines are found from the marks of its blocks and
// tidied where they lie, and which is measured only once a byte past ASCII
// comes, where the text cleaned whole was read from memory, measured before.
void check_runs(std::string_view bytes, const Case& c, const CleanedBytes& cleaned) {
    std::string one_by_one;
    // Half the texts are read in short blocks, so that a byte past ASCII is
    // met after some lines of ASCII and lines lie across two blocks; the
    // others in one, whose line ends span many words of its marks.
    test::MemoryFile file(bytes, bytes.size() % 2 != 0 ? 61 : test::MemoryFile::kAll);
    TextReader in(file);
    TextWriter out(one_by_one);
    Host asks_no_one;
    const WidthsMeasure measure = [bytes]() -> Result<TextWidths> { return text_widths(bytes); };
    FileCleaner cleaner(in, out, c.settings.engine, c.rules, asks_no_one,
                        CleanerTuning{.fill_in_runs = false}, TextWidths::Bytes, &measure);
    const Result<CleanReport> report = cleaner.clean_file();
    FUZZ_CHECK(report.ok() && one_by_one == cleaned.bytes &&
                   report->file_changed == cleaned.report.file_changed,
               "filled word by word:\n" + shown(one_by_one) + "\nnot\n" + shown(cleaned.bytes) +
                   "\nfrom\n" + shown(bytes));
}

void check_clean(std::string_view bytes, const Case& c) {
    const EngineSettings& engine = c.settings.engine;
    const CleanedBytes cleaned = clean_bytes(bytes, engine, c.rules);
    const std::size_t eof = bytes.find('\x1A');
    const bool more_after_eof =
        eof != std::string_view::npos &&
        bytes.find_first_not_of('\x1A', eof) != std::string_view::npos;
    if (bytes.find('\0') != std::string_view::npos || more_after_eof) {
        FUZZ_CHECK(!cleaned.report.file_changed && cleaned.report.outcome == Outcome::NotText,
                   "a text with a NUL or more after its Ctrl-Z was taken as text:\n" +
                       shown(bytes));
        return;
    }
    if (eof != std::string_view::npos && eof + 1 < bytes.size()) {
        // More Ctrl-Z bytes after the first have no say in the new text.
        const CleanedBytes cut = clean_bytes(bytes.substr(0, eof + 1), engine, c.rules);
        FUZZ_CHECK(cut.bytes == cleaned.bytes,
                   "Ctrl-Z bytes after the first changed the text:\n" + shown(bytes));
    }
    check_runs(bytes, c, cleaned);
    check_pieces(bytes, c, cleaned);
    if (!cleaned.report.file_changed) return;

    const std::string before = readable_text(bytes);
    const std::string after = readable_text(cleaned.bytes);
    const std::string kept_before = kept_characters(before, c.leader_characters);
    const std::string kept_after = kept_characters(after, c.leader_characters);
    if (c.rules.empty()) {
        FUZZ_CHECK(kept_before == kept_after,
                   "characters lost or changed:\n" + shown(before) + "\n=>\n" + shown(after));
    } else {
        FUZZ_CHECK(is_subsequence(kept_after, kept_before),
                   "characters added or moved:\n" + shown(before) + "\n=>\n" + shown(after));
    }

    const bool columns = in_columns(bytes);
    bool past_ascii = false;
    FUZZ_CHECK(!columns || valid_utf8(cleaned.bytes, past_ascii),
               "a character was cut:\n" + shown(before) + "\n=>\n" + shown(after));
    // The old lines as the reader tidies them: without leading CRs and
    // trailing blanks; with LF line ends also without the CRs (and the blanks
    // before them) that would end up before the line end.
    std::vector<std::string> old_lines;
    for (std::string line : lines_of(before)) {
        line.erase(0, line.find_first_not_of('\r'));
        old_lines.push_back(without_trailing_blanks(line));
        while (!line.empty() && (line.back() == '\r' || is_blank(line.back())))
            line.pop_back();
        old_lines.push_back(line);
    }
    for (const std::string& line : lines_of(after)) {
        const std::string trimmed = without_trailing_blanks(line);
        // A signature separator keeps the blank that tells it from a dash.
        FUZZ_CHECK(trimmed == line || line == "-- ", "trailing blanks kept:\n" + shown(line) +
                                                         "\nin\n" + shown(after) + "\nfrom\n" +
                                                         shown(before));
        if (width_of(trimmed, columns) <= engine.MaxLineLength) continue;
        FUZZ_CHECK(is_one_word(trimmed, c.leader_characters) ||
                       std::find(old_lines.begin(), old_lines.end(), trimmed) != old_lines.end() ||
                       is_table_start(trimmed, old_lines, columns) ||
                       is_justified_with_tabs(trimmed, engine, columns),
                   "a line wider than " + std::to_string(engine.MaxLineLength) + ":\n" +
                       shown(line) + "\nfrom\n" + shown(before));
    }

    if (c.rules.empty()) {
        const CleanedBytes again = clean_bytes(cleaned.bytes, engine, c.rules);
        const std::string twice =
            again.report.file_changed ? readable_text(again.bytes) : after;
        FUZZ_CHECK(words_of(twice, c.leader_characters) == words_of(after, c.leader_characters), "a second cleaning changed words:\n" +
                                                           shown(after) + "\n=>\n" + shown(twice));
    }
}

}  // namespace
}  // namespace zobrik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace zobrik::fuzz;
    Input input(data, size);
    const Case c = case_from(input);
    const std::string_view bytes = input.rest();
    if (c.count_only)
        check_count(bytes, c.settings.engine);
    else
        check_clean(bytes, c);
    return 0;
}
