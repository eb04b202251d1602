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

inline const char* skip_blanks(const char* p, const char* end) {
    while (p < end && is_blank(*p))
        ++p;
    return p;
}

// The blanks of a justified line are few, and a call of memset for each
// costs more than they do: up to sixteen go in one store, into room kept
// past the line for it.
inline void put_blanks(char* out, std::size_t count) {
#if defined(__SSE2__)
    if (count <= kCopySlack) {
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
    if (holds_only_leader(line, paragraph_.leader_text)) {
        line.clear();
        return;
    }
    write_filled_line(justify, kind);
}

void FileCleaner::write_filled_line(bool justify, LineKind kind) {
    OutputLine& line = output_line_;
    const bool justified = justify && settings_.justify;
    if (line.front() != '\r') {
        // The blanks the filling left after the last word give way to the
        // line end: the line needs none of the rest of trim_line's tidying,
        // and goes straight into the writer's buffer, justified there.
        std::size_t kept = line.size();
        if (line.back() == '\n') --kept;
        while (kept > 0 && is_blank(line[kept - 1]))
            --kept;
        const bool cr_at_end = kept > 0 && line[kept - 1] == '\r';
        // A justified line may grow by up to the limit, and its blanks go
        // in sixteen at a store.
        const std::size_t room = justified ? kept + settings_.MaxLineLength + kCopySlack : kept;
        if (char* to = cr_at_end ? nullptr : out_.reserve_line(room)) {
            std::size_t size = justified ? justify_into(std::string_view(line.data(), kept), kind,
                                                        line.data() + line.size(), to)
                                         : kNotJustified;
            if (size == kNotJustified) {
                copy_exact(to, line.data(), kept);
                size = kept;
            }
            out_.commit_line(size);
            line.clear();
            return;
        }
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
    std::string_view body(line);
    const bool newline = !body.empty() && body.back() == '\n';
    if (newline) body.remove_suffix(1);
    std::string& rebuilt = justify_buffer_;
    rebuilt.resize(body.size() + settings_.MaxLineLength + kCopySlack);
    const std::size_t size = justify_into(body, kind, line.data() + line.size(), rebuilt.data());
    if (size == kNotJustified) return;
    rebuilt.resize(size);
    if (newline) rebuilt.push_back('\n');
    line.swap(rebuilt);
}

std::size_t FileCleaner::justify_into(std::string_view body, LineKind kind,
                                      const char* readable_end, char* out) {
    // The line end follows the last word.
    std::size_t size = body.size();
    while (size > 0 && is_blank(body[size - 1]))
        --size;
    body = body.substr(0, size);

    // Where justification starts: after the term of a hanging-indent line,
    // after the leader of a quoted line, else at the start.
    std::size_t start = 0;
    if (kind == kHangingIndent) {
        std::size_t gap = std::string::npos;
        for (std::size_t i = 0; i < size; ++i) {
            if (body[i] == '\t' || (body[i] == ' ' && i + 1 < size && body[i + 1] == ' ')) {
                gap = i;
                break;
            }
        }
        if (gap != std::string::npos) {
            start = gap;
            while (start < size && is_blank(body[start]))
                ++start;
        }
    } else if (is_leader_kind(kind)) {
        start = leader_skip(body, paragraph_.leader_text);
    }

    // From the start on, a tab is a blank like a space, and the justified
    // line holds a space for it.  The text up to the end of the first word
    // after the start stays as it is; each run of blanks after it is a gap
    // to widen.
    const char* const text = body.data();
    const char* const end = text + size;
    const char* const words = skip_blanks(text + start, end);
    BlankEdges& edges = justify_edges_;
    edges.build(words, static_cast<std::size_t>(end - words));
    const int gaps = edges.gaps();
    if (gaps == 0) return kNotJustified;
    file_changed_ = true;

    // Characters past ASCII take fewer columns than bytes; a tab counts one
    // here, as every byte of a text measured by bytes does.
    std::size_t excess = 0;
    if (widths_ == TextWidths::Columns && find_high_byte(text, end) != end) {
        for (std::size_t piece = 0; piece < size;) {
            std::size_t tab = body.find('\t', piece);
            if (tab == std::string_view::npos) tab = size;
            const std::string_view part = body.substr(piece, tab - piece);
            excess += part.size() - word_width(part, widths_);
            piece = tab + 1;
        }
    }
    const int total = static_cast<int>(settings_.MaxLineLength) - static_cast<int>(size - excess);
    if (total < 0) return kNotJustified;
    const int per = total / gaps;
    const int rest = total - per * gaps;

    // Every gap gets `per` blanks more; `rest` of them one more besides,
    // those after a sentence end first, the others spread evenly.
    // Each word ends where the next gap starts, the last at the end; the
    // first edge is the end of the fixed text's word.
    BlankEdges::Cursor edge(edges);
    std::size_t word_end = edge.next();
    std::size_t word = word_end;
    char* const first = out;
    const std::size_t fixed_size = static_cast<std::size_t>(words - text) + word_end;
    copy_into_room(out, text, fixed_size, readable_end);
    out += fixed_size;
    int left = rest;  // extra blanks not yet given
    // The even spread: gap n gets one when n * rest less the extras given
    // by then, times gaps, reaches gaps.
    int spread_sum = 0;
    for (int gap = 0; gap < gaps; ++gap) {
        copy_into_room(out, words + word, word_end - word, readable_end);
        out += word_end - word;
        word = edge.next();
        int width = per + static_cast<int>(word - word_end);
        spread_sum += rest;
        // A gap of two blanks after a sentence mark follows a sentence end.
        if (word - word_end == 2 && left > 0 && may_end_sentence(words[word_end - 1])) {
            ++width;
            --left;
            spread_sum -= gaps;
        }
        const bool spread = spread_sum >= gaps;
        width += spread;
        left -= spread;
        spread_sum -= spread ? gaps : 0;
        put_blanks(out, static_cast<std::size_t>(width));
        out += width;
        word_end = edge.next();
    }
    copy_into_room(out, words + word, word_end - word, readable_end);
    out += word_end - word;
    return static_cast<std::size_t>(out - first);
}

}  // namespace zobrik
