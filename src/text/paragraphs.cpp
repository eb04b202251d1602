#include "text/paragraphs.h"

#include <cstring>

#include "config/settings.h"
#include "platform/byte_scan.h"
#include "text/classify.h"
#include "text/engine.h"
#include "text/engine_state.h"
#include "text/fill.h"
#include "text/line_input.h"
#include "text/output.h"

namespace zobrik {

namespace {

constexpr std::size_t kTableWrapStart = 81;

// The leader without its trailing blanks: a quoted blank line as it stands
// once its trailing blanks are trimmed.
std::string_view bare_leader() {
    std::string_view leader = engine.leader_text;
    while (!leader.empty() && is_blank(leader.back()))
        leader.remove_suffix(1);
    return leader;
}

// A line that holds only the paragraph's leader is a blank line of the
// quoted or indented text.
bool is_leader_blank_line(std::string_view line) {
    const std::string& leader = engine.leader_text;
    if (leader.empty() || line.empty() || line.back() != '\n') return false;
    line.remove_suffix(1);
    if (line == leader) return true;
    std::string_view bare = bare_leader();
    return !bare.empty() && line == bare;
}

// The leader of a Title/Keywords continuation line comes from the line itself.
void set_title_leader(std::string_view line) {
    if (line.front() == '\t') {
        engine.leader_text = "\t    ";
        return;
    }
    std::size_t spaces = 0;
    while (spaces < line.size() && spaces < kMaxLeaderLength && line[spaces] == ' ')
        ++spaces;
    engine.leader_text.assign(spaces, ' ');
}

}  // namespace

std::size_t copy_to_width(std::string& destination, std::string_view source, std::size_t limit) {
    // How much of the source reaches the limit: one column a character up
    // to the first tab (the common case needs no per-character work).
    const std::size_t plain = static_cast<std::size_t>(
        find_byte(source.data(), source.data() + source.size(), '\t') - source.data());
    std::size_t count = 0;
    std::size_t column = 0;
    if (plain >= limit) {
        count = limit;
    } else {
        count = plain;
        column = plain;
        while (count < source.size() && column < limit) {
            const char c = source[count++];
            if (c == '\t')
                column = column / 8 * 8 + 8;
            else if (c != '\n')
                ++column;
        }
    }
    // Cut after the last blank; a blank at the very start is no place to cut.
    std::size_t stop = count == 0 ? 0 : count - 1;
    while (stop > 0 && !is_blank(source[stop]))
        --stop;
    if (stop == 0) {
        destination.clear();
        return 0;
    }
    destination.assign(source.data(), stop + 1);
    return stop + 1;
}

void emit_blank_lines(uint16_t& pending_blanks, bool with_leader) {
    uint16_t count = pending_blanks;
    if (count > settings.MaxAdjacentBlankLines) count = settings.MaxAdjacentBlankLines;
    pending_blanks = 0;
    std::string blank(with_leader ? bare_leader() : std::string_view());
    blank.push_back('\n');
    for (uint16_t i = 0; i < count; ++i)
        write_output_line(blank, false, kPlain);
}

void process_line(const std::string& line, uint16_t& pending_blanks, bool& paragraph_open,
                  uint16_t width, std::string_view next) {
    EngineState& e = engine;
    bool forced_break = false;
    LineKind kind = classify_line(line, width, pending_blanks != 0, next, forced_break);

    // Continuation lines of a Title/Keywords header begin with a blank; a
    // line that starts a new header is not one of them, and ends the header
    // before it.
    const bool after_header = e.previous_kind == kTitleKeywords;
    if (after_header && kind == kTitleKeywords) forced_break = true;
    if (after_header && kind != kTitleKeywords && is_blank(line.front())) {
        kind = kTitleKeywords;
        ++e.title_block_count;
        set_title_leader(line);
    }

    // The first line that does not continue a header ends its paragraph,
    // whatever its kind.
    const bool header_ends = after_header && kind != kTitleKeywords;
    if (forced_break || pending_blanks != 0 || kind == kFixed || header_ends ||
        (kind != kPlain && kind != e.previous_kind)) {
        flush_paragraph(false, kind);
        if (pending_blanks != 0)
            emit_blank_lines(pending_blanks, is_leader_kind(kind) && kind == e.previous_kind);
        paragraph_open = false;
    }

    // The Keywords line starts a paragraph of its own.
    if (kind == kTitleKeywords && e.title_block_count == 2) {
        paragraph_open = false;
        flush_paragraph(false, kind);
    }

    std::size_t wrap_start = settings.MinWrapStartLength;
    if (kind == kFixed) wrap_start = static_cast<std::size_t>(settings.MaxLineLength) + 1;
    if (kind == kTable) wrap_start = kTableWrapStart;

    if (paragraph_open) {
        fill_paragraph(line, 0, kind);
    } else if (width >= wrap_start) {
        std::size_t kept = copy_to_width(e.paragraph_line, line, wrap_start);
        paragraph_open = true;
        if (kept == 0) {
            // Nothing up to the limit could be kept: the characters that the
            // leader skip passes over still begin the line, so a quote mark
            // glued to a long word stays with it.
            kept = leader_skip(line, e.leader_text);
            e.paragraph_line.assign(line, 0, kept);
        }
        fill_paragraph(line, kept, kind);
    } else {
        write_line_as_it_stands(line);
    }
    e.previous_kind = kind;
}

void clean_file(const RuleList& rules, int16_t& stop_code) {
    EngineState& e = engine;
    e.leader_text.clear();
    e.paragraph_line.clear();
    e.previous_kind = kParagraphStart;
    e.one_space_lengths = one_space_word_lengths();
    reset_reader();
    uint16_t pending_blanks = 0;
    bool paragraph_open = false;
    bool first_line = true;

    TextStream& input = work_file.input_stream;
    ReadEnd why = ReadEnd::EndOfFile;
    for (;;) {
        uint16_t width = 0;
        const std::string* next = nullptr;
        const std::string* line = read_line(input, width, next, why);
        if (!line) break;
        if (first_line) {
            // The new file keeps the line end of the old one.
            work_file.output_stream.set_line_end(input.first_line_end());
            first_line = false;
        }

        if (engine_hooks.poll_interrupt) {
            const int answer = engine_hooks.poll_interrupt();
            if (answer == kStopRun) {
                stop_code = kStopNow;
                work_file.file_changed = false;
                return;
            }
            if (answer == kSkipFile) {
                stop_code = kGoOn;
                work_file.file_changed = false;
                return;
            }
            if (answer == kFinishAndStop) stop_code = kStopAfterFile;
        }

        if (*line == "\n" || is_leader_blank_line(*line)) {
            // Counted, not wrapped: a run of 65536 blank lines must not read as none.
            if (pending_blanks != UINT16_MAX) ++pending_blanks;
            continue;
        }

        int16_t before = 0, after = 0;
        if (match_skip_rule(*line, rules, before, after)) {
            if (before != 0 && pending_blanks != 0) work_file.file_changed = true;
            const int16_t left = static_cast<int16_t>(pending_blanks - before);
            pending_blanks = left < 0 ? 0 : static_cast<uint16_t>(left);
            const uint16_t to_drop = static_cast<uint16_t>(after);
            uint16_t dropped = 0;
            bool ended = false;
            while (dropped < to_drop) {
                const std::string* ignored_next = nullptr;
                uint16_t ignored_width = 0;
                if (!read_line(input, ignored_width, ignored_next, why)) {
                    ended = true;
                    break;
                }
                ++dropped;
            }
            if (ended) break;
            if (dropped > 0) work_file.file_changed = true;
            continue;
        }

        process_line(*line, pending_blanks, paragraph_open, width, *next);
    }

    flush_paragraph(false, e.previous_kind);
    if (why == ReadEnd::StopRun) stop_code = kStopNow;
}

}  // namespace zobrik
