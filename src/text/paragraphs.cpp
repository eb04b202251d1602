#include "text/paragraphs.h"

#include <algorithm>
#include <cstring>

#include "platform/byte_scan.h"
#include "text/classify.h"
#include "text/file_cleaner.h"

namespace zobrik {

namespace {

constexpr std::size_t kTableWrapStart = 81;

// The leader without its trailing blanks: a quoted blank line as it stands
// once its trailing blanks are trimmed.
std::string_view bare_leader(std::string_view leader) {
    while (!leader.empty() && is_blank(leader.back()))
        leader.remove_suffix(1);
    return leader;
}

// A line that holds only the paragraph's leader is a blank line of the
// quoted or indented text.
bool is_leader_blank_line(std::string_view line, std::string_view leader) {
    // Such a line is no longer than the leader and its line end.
    if (leader.empty() || line.empty() || line.size() > leader.size() + 1 || line.back() != '\n')
        return false;
    line.remove_suffix(1);
    if (line == leader) return true;
    std::string_view bare = bare_leader(leader);
    return !bare.empty() && line == bare;
}

}  // namespace

// The leader of a Title/Keywords continuation line comes from the line itself.
void FileCleaner::set_title_leader(std::string_view line) {
    if (line.front() == '\t') {
        paragraph_.leader_text = "\t    ";
        return;
    }
    std::size_t spaces = 0;
    while (spaces < line.size() && spaces < kMaxLeaderLength && line[spaces] == ' ')
        ++spaces;
    paragraph_.leader_text.assign(spaces, ' ');
}

std::size_t copy_to_width(std::string& destination, std::string_view source, std::size_t limit,
                          TextWidths widths) {
    // How much of the source reaches the limit: one column a character up
    // to the first tab or character past ASCII (the common case needs no
    // per-character work).  The first `limit` bytes, where they hold
    // neither, are the limit's columns: a long line is looked at no further.
    const char* const end = source.data() + std::min(source.size(), limit);
    std::size_t plain =
        static_cast<std::size_t>(find_byte(source.data(), end, '\t') - source.data());
    if (widths == TextWidths::Columns)
        plain = std::min(
            plain, static_cast<std::size_t>(find_high_byte(source.data(), end) - source.data()));
    std::size_t count = 0;
    std::size_t column = 0;
    if (plain >= limit) {
        count = limit;
    } else {
        count = plain;
        column = plain;
        while (count < source.size() && column < limit) {
            const char c = source[count];
            if (widths == TextWidths::Columns && static_cast<unsigned char>(c) >= 0x80) {
                // A whole character, never a part of one.
                const std::size_t length = std::min(utf8_length(c), source.size() - count);
                column += utf8_columns(source.substr(count, length));
                count += length;
                continue;
            }
            ++count;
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

void FileCleaner::emit_blank_lines(bool with_leader) {
    Count16 count = pending_blanks_;
    if (count > settings_.MaxAdjacentBlankLines) count = settings_.MaxAdjacentBlankLines;
    pending_blanks_ = 0;
    const std::string_view bare =
        with_leader ? bare_leader(paragraph_.leader_text) : std::string_view();
    if (bare.empty()) {
        // Most blank lines are their line end alone: nothing to assemble.
        for (Count16 i = 0; i < count; ++i)
            write_line_as_it_stands("\n");
        return;
    }
    std::string blank(bare);
    blank.push_back('\n');
    for (Count16 i = 0; i < count; ++i)
        write_line_as_it_stands(blank);
}

void FileCleaner::process_line(std::string_view line, Count16 width, std::string_view next) {
    ParagraphState& e = paragraph_;
    bool forced_break = false;
    LineKind kind = classify_line(line, width, pending_blanks_ != 0, next, forced_break);

    // Continuation lines of a Title/Keywords header begin with a blank; a
    // line that starts a new header is not one of them, and ends the header
    // before it.
    const bool after_header = e.previous_kind == kTitleKeywords;
    if (after_header && kind == kTitleKeywords) forced_break = true;
    if (after_header && kind != kTitleKeywords && !e.as_it_stands && is_blank(line.front())) {
        kind = kTitleKeywords;
        ++e.title_block_count;
        set_title_leader(line);
    }

    // The first line that does not continue a header ends its paragraph,
    // whatever its kind.
    const bool header_ends = after_header && kind != kTitleKeywords;
    if (forced_break || pending_blanks_ != 0 || kind == kFixed || header_ends ||
        (kind != kPlain && kind != e.previous_kind)) {
        flush_paragraph(false, kind);
        if (pending_blanks_ != 0)
            emit_blank_lines(is_leader_kind(kind) && kind == e.previous_kind);
        paragraph_open_ = false;
    }

    // The Keywords line starts a paragraph of its own.
    if (kind == kTitleKeywords && e.title_block_count == 2) {
        paragraph_open_ = false;
        flush_paragraph(false, kind);
    }

    std::size_t wrap_start = settings_.MinWrapStartLength;
    if (kind == kFixed) wrap_start = static_cast<std::size_t>(settings_.MaxLineLength) + 1;
    if (kind == kTable) wrap_start = kTableWrapStart;

    if (e.as_it_stands) {
        write_line_as_it_stands(line);
    } else if (paragraph_open_) {
        fill_paragraph(line, 0, kind);
    } else if (width >= wrap_start) {
        std::size_t kept = copy_to_width(paragraph_line_, line, wrap_start, widths_);
        paragraph_open_ = true;
        if (kept == 0) {
            // Nothing up to the limit could be kept: the characters that the
            // leader skip passes over still begin the line, so a quote mark
            // glued to a long word stays with it.
            kept = leader_skip(line, e.leader_text);
            paragraph_line_.assign(line, 0, kept);
        }
        fill_paragraph(line, kept, kind);
    } else {
        write_line_as_it_stands(line);
    }
    e.previous_kind = kind;
}

FileCleaner::FileCleaner(TextReader& in, TextWriter& out, const EngineSettings& settings,
                         const RuleList& rules, Host& host, CleanerTuning tuning, TextWidths widths,
                         const WidthsMeasure* measure)
    : reader_(in, settings, &host, widths, measure),
      out_(out),
      settings_(settings),
      rules_(rules),
      host_(host),
      tuning_(tuning),
      widths_(widths),
      sentence_ends_(settings.one_space_words) {
    const std::size_t output_size = static_cast<std::size_t>(settings.MaxLineLength) + 2;
    paragraph_line_.reserve(output_size);
    input_copy_.reserve(output_size);
    if (settings.justify) justify_buffer_.reserve(output_size);
    for (const std::string& leader : settings.par_leaders)
        if (!leader.empty()) leader_first_bytes_.set(static_cast<unsigned char>(leader.front()));
}

void FileCleaner::take_line(std::string_view line, Count16 width, std::string_view next) {
    if (lines_to_drop_ != 0) {
        // A noise rule's lines after its own go unseen; the file changes
        // once the last of them is gone.
        if (--lines_to_drop_ == 0) file_changed_ = true;
        return;
    }
    if (line == "\n" || is_leader_blank_line(line, paragraph_.leader_text)) {
        // Counted, not wrapped: a run of 65536 blank lines must not read as none.
        if (pending_blanks_ != UINT16_MAX) ++pending_blanks_;
        return;
    }

    int16_t before = 0, after = 0;
    if (match_skip_rule(line, rules_, settings_.FullLine, before, after)) {
        if (before != 0 && pending_blanks_ != 0) file_changed_ = true;
        const int16_t left = static_cast<int16_t>(pending_blanks_ - before);
        pending_blanks_ = left < 0 ? 0 : static_cast<Count16>(left);
        lines_to_drop_ = static_cast<Count16>(after);  // a negative count drops the rest
        return;
    }

    process_line(line, width, next);
}

void FileCleaner::end_text() {
    flush_paragraph(false, paragraph_.previous_kind);
}

Result<CleanReport> FileCleaner::clean_file() {
    bool first_line = true;
    bool finish_asked = false;
    bool skip_asked = false;

    ReadEnd why = ReadEnd::EndOfFile;
    for (;;) {
        Count16 width = 0;
        std::string_view next;
        std::string_view line;
        if (!reader_.read_line(line, width, next, why)) break;
        widths_ = reader_.widths();  // a text read as bytes so far may have been measured
        if (first_line) {
            // The new file keeps the line end of the old one.
            out_.set_line_end(reader_.input().first_line_end());
            first_line = false;
        }

        // The lines a noise rule drops are not polled for.
        if (lines_to_drop_ == 0) {
            const PollAnswer answer = host_.poll();
            if (answer == PollAnswer::StopNow) return CleanReport{Outcome::StopNow, false, 0};
            if (answer == PollAnswer::SkipFile) {
                skip_asked = true;
                break;
            }
            if (answer == PollAnswer::FinishAndStop) finish_asked = true;
        }

        take_line(line, width, next);
        if (out_.error() != 0) return write_failure(out_.error());
    }

    if (skip_asked) {
        // A skipped file stays as it was; its open paragraph goes nowhere.
        return CleanReport{Outcome::Abandoned, false, 0};
    }
    if (why == ReadEnd::Failed) return reader_.failure();
    end_text();
    if (out_.error() != 0) return write_failure(out_.error());

    switch (why) {
        case ReadEnd::StopRun:
            return CleanReport{Outcome::StopNow, false, 0};
        case ReadEnd::IncreaseSize:
            return CleanReport{Outcome::IncreaseArray, false, reader_.new_array_size()};
        case ReadEnd::NotText:
            return CleanReport{finish_asked ? Outcome::StopAfterFile : Outcome::NotText, false, 0};
        case ReadEnd::SkipFile:
            return CleanReport{finish_asked ? Outcome::StopAfterFile : Outcome::Abandoned, false,
                               0};
        case ReadEnd::EndOfFile:
        case ReadEnd::Failed:
            break;
    }
    if (finish_asked) return CleanReport{Outcome::StopAfterFile, file_changed_, 0};
    return CleanReport{file_changed_ ? Outcome::Changed : Outcome::Unchanged, file_changed_, 0};
}

}  // namespace zobrik
