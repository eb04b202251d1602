#include <cstring>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/ascii.h"
#include "platform/byte_scan.h"
#include "platform/short_copy.h"
#include "text/file_cleaner.h"

namespace zobrik {

namespace {

// The first space or tab in [p, end), or end: the end of a word of a line
// being justified.  Sixteen bytes at a time where the machine allows, as
// every word of every justified line is passed over.
inline const char* find_blank(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(' '), tab = _mm_set1_epi8('\t');
    return scan_blocks(
        p, end,
        [space, tab](const char* block) {
            const __m128i v = load16(block);
            return first_of(block, _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, space),
                                                                  _mm_cmpeq_epi8(v, tab))));
        },
        is_blank);
#else
    while (p < end && !is_blank(*p))
        ++p;
    return p;
#endif
}

inline const char* skip_blanks(const char* p, const char* end) {
    while (p < end && is_blank(*p))
        ++p;
    return p;
}

// The blanks of a justified line are few, and a call of memset for each
// costs more than they do: up to sixteen go in one store.  The rebuilt line
// has kStoreSize bytes of room past its end for the stores' overrun, the
// blanks' and its words'.
constexpr std::size_t kStoreSize = kCopySlack;

inline void put_blanks(char* out, std::size_t count) {
#if defined(__SSE2__)
    if (count <= kStoreSize) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_set1_epi8(' '));
        return;
    }
#endif
    std::memset(out, ' ', count);
}

}  // namespace

void FileCleaner::flush_paragraph(bool justify, LineKind kind) {
    OutputLine& line = output_line_;
    join_pending_ = false;
    if (line.empty()) return;
    // A filled line begins with a word, seldom with a blank or the leader:
    // its first byte settles that it holds more than the leader.
    const std::string& leader = paragraph_.leader_text;
    const bool more_than_leader =
        !is_blank(line.front()) && (leader.empty() || line.front() != leader.front());
    if (!more_than_leader && holds_only_leader(line, leader)) {
        line.clear();
        return;
    }
    if (line.front() != '\r' && !(justify && settings_.justify)) {
        // The blanks the filling left after the last word give way to the
        // line end: the line needs none of the rest of trim_line's tidying,
        // and goes straight into the writer's buffer.
        std::size_t kept = line.size();
        if (line.back() == '\n') --kept;
        while (kept > 0 && is_blank(line[kept - 1]))
            --kept;
        const bool cr_at_end = kept > 0 && line[kept - 1] == '\r';
        if (char* to = cr_at_end ? nullptr : out_.reserve_line(kept)) {
            copy_exact(to, line.data(), kept);
            out_.commit_line(kept);
        } else {
            std::string& copy = paragraph_line_;
            copy.assign(line.data(), kept);
            copy.push_back('\n');
            write_line_as_it_stands(copy);
            copy.clear();
        }
        line.clear();
        return;
    }
    std::string& copy = paragraph_line_;
    copy.assign(line);
    line.clear();
    trim_line(copy, true);
    write_output_line(copy, justify, kind);
    copy.clear();
}

void FileCleaner::write_output_line(std::string& line, bool justify, LineKind kind) {
    if (settings_.justify && justify) justify_line(line, kind);
    write_line_as_it_stands(line);
}

void FileCleaner::write_line_as_it_stands(std::string_view line) {
    // With LF line ends a CR before the newline would read back as part of
    // a CR LF line end, and the blanks before it as trailing blanks: the
    // line ends before both.
    const std::size_t size = line.size();
    if (out_.line_end() == LineEnding::Lf && size >= 2 && line[size - 2] == '\r' &&
        line[size - 1] == '\n') {
        std::size_t body = size - 2;
        while (body > 0 && (line[body - 1] == '\r' || is_blank(line[body - 1])))
            --body;
        std::string tidy(line.substr(0, body));
        tidy.push_back('\n');
        (void)out_.write_line(tidy);
        return;
    }
    // A failed write is noted in the writer; clean_file reports it.
    (void)out_.write_line(line);
}

void FileCleaner::justify_line(std::string& line, LineKind kind) {
    const std::size_t size = line.size();

    // Where justification starts: after the term of a hanging-indent line,
    // after the leader of a quoted line, else at the start.
    std::size_t start = 0;
    if (kind == kHangingIndent) {
        std::size_t gap = std::string::npos;
        for (std::size_t i = 0; i < size; ++i) {
            if (line[i] == '\t' || (line[i] == ' ' && i + 1 < size && line[i + 1] == ' ')) {
                gap = i;
                break;
            }
        }
        if (gap != std::string::npos) {
            start = gap;
            while (start < size && is_blank(line[start]))
                ++start;
        }
    } else if (is_leader_kind(kind)) {
        start = leader_skip(line, paragraph_.leader_text);
    }

    // From the start on, a tab is a blank like a space, and the justified
    // line holds a space for it; the line itself is read, never copied.
    const char* const text = line.data();
    const char* const end = text + size;
    // The text before the first word after the start stays as it is.
    const char* const fixed = find_blank(skip_blanks(text + start, end), end);

    // Each run of blanks after the fixed text is one step of the rebuilt
    // line, noted with the word after it; a run that a word (not the line
    // end) follows is a gap to widen.
    std::vector<JustifyStep>& steps = justify_steps_;
    steps.clear();
    int gaps = 0;
    for (const char* p = fixed; p < end;) {
        const char* const word = skip_blanks(p, end);
        const char* const word_end = find_blank(word, end);
        steps.push_back({static_cast<uint32_t>(p - text), static_cast<uint32_t>(word - p),
                         static_cast<uint32_t>(word_end - word)});
        if (word < end && *word != '\n') ++gaps;
        p = word_end;
    }
    if (gaps == 0) return;
    file_changed_ = true;

    // Characters past ASCII take fewer columns than bytes; a tab counts one
    // here, as every byte of a text measured by bytes does.
    std::size_t excess = 0;
    if (widths_ == TextWidths::Columns && find_high_byte(text, end) != end) {
        std::string& copy = justify_buffer_;
        copy = line;
        for (std::size_t i = start; i < size; ++i)
            if (copy[i] == '\t') copy[i] = ' ';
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

    // A run gets at most per + 2 blanks more than it holds: the line is
    // sized for that once, with room for the sixteen-byte stores below, and
    // written through a pointer, then cut to what was written.
    std::string& rebuilt = justify_buffer_;
    const std::size_t fixed_size = static_cast<std::size_t>(fixed - text);
    rebuilt.resize(size + steps.size() * (static_cast<std::size_t>(per) + 2) + kStoreSize);
    char* out = rebuilt.data();
    std::memcpy(out, text, fixed_size);
    out += fixed_size;
    int gap_number = 1;
    int extras = 0;
    for (const JustifyStep& step : steps) {
        const int blanks = static_cast<int>(step.blanks);
        const char before = text[step.at - 1];
        int width = per + blanks;
        // A gap of two blanks after a sentence mark follows a sentence end.
        if (extras < rest && blanks == 2 && may_end_sentence(before)) {
            ++width;
            ++extras;
        }
        if (gap_number * rest - extras * gaps >= gaps) {
            ++width;
            ++extras;
        }
        put_blanks(out, static_cast<std::size_t>(width));
        out += width;
        const char* const word = text + step.at + step.blanks;
        copy_into_room(out, word, step.word_size, end);
        out += step.word_size;
        ++gap_number;
    }
    rebuilt.resize(static_cast<std::size_t>(out - rebuilt.data()));
    line.swap(rebuilt);
}

}  // namespace zobrik
