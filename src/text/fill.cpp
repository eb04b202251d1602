#include "text/fill.h"

#include <array>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>

#include "platform/byte_scan.h"
#include "text/file_cleaner.h"

namespace zobrik {

namespace {

constexpr std::size_t kTitleIndent = 12;

// Character classes for cutting words.  Separators: space, tab, newline,
// carriage return, form feed.
constexpr unsigned char kSeparatorClass = 1;
constexpr unsigned char kHyphenClass = 2;
constexpr auto kCharClass = [] {
    std::array<unsigned char, 256> table{};
    for (unsigned char c : {' ', '\t', '\n', '\r', '\f'})
        table[c] = kSeparatorClass;
    table['-'] = kHyphenClass;
    return table;
}();

inline unsigned char char_class(char c) {
    return kCharClass[static_cast<unsigned char>(c)];
}

// The first separator or hyphen at or after p (end if none).  Sixteen bytes
// at a time where the machine allows, since this scan is the engine's
// inner loop.  The bytes up to the blank hold every separator, and other
// control characters, word characters, that a text seldom holds: one
// unsigned comparison finds them all, and each is then looked up.
inline const char* find_word_end(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(' '), hyphen = _mm_set1_epi8('-');
    return scan_blocks(
        p, end,
        [space, hyphen](const char* block) -> const char* {
            const __m128i v = load16(block);
            const __m128i up_to_blank = _mm_cmpeq_epi8(_mm_min_epu8(v, space), v);
            unsigned mask = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_or_si128(up_to_blank, _mm_cmpeq_epi8(v, hyphen))));
            for (; mask != 0; mask &= mask - 1) {
                const char* const at = block + __builtin_ctz(mask);
                if (char_class(*at) != 0) return at;
            }
            return nullptr;
        },
        [](char c) { return char_class(c) != 0; });
#else
    while (p < end && char_class(*p) == 0)
        ++p;
    return p;
#endif
}

// The separators among the 64 bytes from p, as bits (byte i at bit i); the
// bytes at and past `end` count as separators, so that the end of the line
// ends its last word.  A run of words goes from one bit to the next instead
// of scanning for each word's end.
inline uint64_t separator_bits(const char* p, const char* end) {
    const auto size = static_cast<std::size_t>(end - p);
#if defined(__SSE2__)
    auto block = [](const char* at) {
        const __m128i v = load16(at);
        const __m128i hit =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')),
                                      _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))),
                         _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\t')),
                                                   _mm_cmpeq_epi8(v, _mm_set1_epi8('\r'))),
                                      _mm_cmpeq_epi8(v, _mm_set1_epi8('\f'))));
        return uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(hit))};
    };
    if (size >= 64)
        return block(p) | block(p + 16) << 16 | block(p + 32) << 32 | block(p + 48) << 48;
    uint64_t bits = ~uint64_t{0} << size;
    std::size_t i = 0;
    for (; i + 16 <= size; i += 16)
        bits |= block(p + i) << i;
    if (i < size && size >= 16) {
        // The last sixteen bytes, less those seen already.
        bits |= block(end - 16) >> (16 - (size - i)) << i;
        return bits;
    }
#else
    if (size >= 64) {
        uint64_t bits = 0;
        for (std::size_t i = 0; i < 64; ++i)
            bits |= uint64_t{char_class(p[i]) == kSeparatorClass} << i;
        return bits;
    }
    uint64_t bits = ~uint64_t{0} << size;
    std::size_t i = 0;
#endif
    for (; i < size; ++i)
        bits |= uint64_t{char_class(p[i]) == kSeparatorClass} << i;
    return bits;
}

// Whether the word [p, q) of a line that ends at `end` holds a hyphen: one
// compare of sixteen bytes where the line can be read that far, since the
// words' lengths vary too much for a loop's end to be guessed.
inline bool holds_hyphen(const char* p, const char* q, const char* end) {
    const auto size = static_cast<std::size_t>(q - p);
#if defined(__SSE2__)
    if (size <= 16 && end - p >= 16) {
        const auto hits =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(load16(p), _mm_set1_epi8('-'))));
        return (hits & ((1u << size) - 1)) != 0;
    }
#endif
    bool hyphen = false;
    for (std::size_t i = 0; i < size; ++i)
        hyphen |= p[i] == '-';
    return hyphen;
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A new output line of the paragraph begins with its leader, or with the
// twelve columns under a Title or Keywords text.  Kept inline in both
// forms of the filling: it runs for every output line.
[[gnu::always_inline]] inline void start_continuation_line(OutputLine& line,
                                                           const ParagraphState& paragraph,
                                                           LineKind kind) {
    if (kind == kTitleKeywords && paragraph.title_block_count < 3)
        line.assign(kTitleIndent, ' ');
    else
        line.assign(paragraph.leader_text);
}

// An address ("https://...", "www...", "name@host") is one word whatever
// hyphens it holds.
bool is_link(std::string_view word) {
    if (word.find("://") != std::string_view::npos || word.find("www.") != std::string_view::npos)
        return true;
    for (std::size_t at = word.find('@'); at != std::string_view::npos; at = word.find('@', at + 1))
        if (at > 0 && at + 1 < word.size() && is_letter(word[at - 1]) && is_letter(word[at + 1]))
            return true;
    return false;
}

}  // namespace

std::size_t display_width(std::string_view text) {
    // Tabs are rare: everything before the first one counts a column each.
    const char* tab = find_byte(text.data(), text.data() + text.size(), '\t');
    std::size_t i = static_cast<std::size_t>(tab - text.data());
    if (i == text.size()) return i;
    std::size_t width = i;
    for (; i < text.size(); ++i)
        width = text[i] == '\t' ? width / 8 * 8 + 8 : width + 1;
    return width;
}

std::size_t display_columns(std::string_view text) {
    const char* const end = text.data() + text.size();
    return find_high_byte(text.data(), end) == end ? display_width(text) : utf8_columns(text);
}

std::size_t word_columns(std::string_view word) {
    const char* const end = word.data() + word.size();
    return find_high_byte(word.data(), end) == end ? word.size() : utf8_columns(word);
}

SentenceEnds::SentenceEnds(const std::vector<std::string>& one_space_words)
    : words_(one_space_words) {
    for (const std::string& entry : words_) {
        lengths_ |= entry.size() < 32 ? 1u << entry.size() : 0u;
        if (!entry.empty()) {
            const auto first = static_cast<unsigned char>(lower(entry[0]));
            first_bytes_[first / 64] |= uint64_t{1} << (first % 64);
        }
    }
}

bool SentenceEnds::may_be_one_space_word(std::string_view word) const {
    if (word.size() >= 32 || !(lengths_ >> word.size() & 1u)) return false;
    const auto first = static_cast<unsigned char>(lower(word[0]));
    return (first_bytes_[first / 64] >> (first % 64) & 1u) != 0;
}

bool SentenceEnds::is_one_space_word(std::string_view word) const {
    for (const std::string& entry : words_) {
        if (entry.size() != word.size()) continue;
        bool same = true;
        for (std::size_t i = 0; same && i < word.size(); ++i)
            same = lower(entry[i]) == lower(word[i]);
        if (same) return true;
    }
    return false;
}

bool SentenceEnds::ends_sentence(std::string_view word) const {
    // The kinds of word that end in a mark come in no order a branch could
    // guess, so the rules are worked out side by side and combined; only
    // the list is looked up, and only for a full stop the rest let stand.
    // A closing parenthesis or quote after the mark does not hide it.
    const std::size_t size = word.size();
    const char back = word[size - 1];
    const std::size_t n = size - (size >= 2 && (back == ')' || back == '\'' || back == '"'));
    const char last = word[n - 1];
    const bool full_stop = last == '.';
    // An initial ("Eric S. Raymond") ends no sentence, nor do e.g. and U.S.
    const bool initial = (n == 2) & (word[0] >= 'A') & (word[0] <= 'Z');
    const bool dotted = (n >= 3) & (word[n >= 3 ? n - 3 : 0] == '.');
    const bool ends = (last == '!') | (last == '?') | (full_stop & !initial & !dotted);
    if (!(ends & full_stop & (n > 1))) return ends;
    const std::string_view stem = word.substr(0, n);
    return !(may_be_one_space_word(stem) && is_one_space_word(stem));
}

std::string_view WordCutter::next(Count16 room, bool& no_blank) {
    no_blank = false;
    free_hyphen_ = false;
    gave_sentence_end_ = false;
    std::string_view word;
    if (!remainder_.empty()) {
        word = remainder_;
        remainder_ = {};
        if (word.find('-') == std::string_view::npos) return word;
    } else if (known_end_ != 0) {
        // take_run stopped at this word and has measured it already.
        word = line_.substr(position_, known_end_ - position_);
        position_ = known_end_;
        known_end_ = 0;
        gave_sentence_end_ = known_sentence_end_;
        return word;
    } else {
        const char* const begin = line_.data();
        const char* const end = begin + line_.size();
        const char* p = begin + position_;
        while (p < end && char_class(*p) == kSeparatorClass)
            ++p;
        const char* const start = p;
        bool hyphenated = false;
        for (;;) {
            p = find_word_end(p, end);
            if (p == end || *p != '-') break;
            hyphenated = true;
            ++p;
        }
        position_ = static_cast<std::size_t>(p - begin);
        word = std::string_view(start, static_cast<std::size_t>(p - start));
        if (!hyphenated) return word;
    }

    const std::size_t hyphen = word.find('-');
    std::size_t run_end = hyphen;
    while (run_end < word.size() && word[run_end] == '-')
        ++run_end;
    const std::size_t word_end = static_cast<std::size_t>(word.data() - line_.data()) + word.size();
    if (run_end == word.size()) {
        // A word broken at the end of its input line joins the next line's
        // first word.
        // A dash ("once--") is no hyphen of a broken word.
        const bool last_of_line = word_end >= line_.size() || line_[word_end] == '\n';
        const bool one_hyphen = run_end - hyphen == 1;
        if (last_of_line && one_hyphen && is_letter(word.front())) no_blank = true;
        free_hyphen_ = !last_of_line && one_hyphen && is_letter(word.front());
    } else if (word_width(word, widths_) > room && is_letter(word.front()) &&
               is_letter(word[run_end]) && !is_link(word)) {
        remainder_ = word.substr(run_end);
        word = word.substr(0, run_end);
        no_blank = true;
    }
    return word;
}

std::string_view WordCutter::take_run(std::size_t room, const SentenceEnds* sentence_ends) {
    if (!remainder_.empty()) return {};
    known_end_ = 0;  // a word a run before stopped at is this run's first
    // The loop is made twice, so that a text measured by bytes pays nothing
    // for the other.
    if (widths_ == TextWidths::Columns) return take_run_in<true>(room, sentence_ends);
    return take_run_in<false>(room, sentence_ends);
}

template <bool kColumns>
std::string_view WordCutter::take_run_in(std::size_t room, const SentenceEnds* sentence_ends) {
    const char* const begin = line_.data();
    const char* const end = begin + line_.size();
    const char* p = begin + position_;
    while (p < end && char_class(*p) == kSeparatorClass)
        ++p;
    const char* const start = p;
    const char* taken = nullptr;
    const char* stopped_at = nullptr;  // a whole word, without hyphens, that ended the run
    const char* stopped_end = nullptr;
    // Bytes of the words so far past their columns (characters past ASCII),
    // less the second blanks after sentence ends, which the line holds and
    // the input does not.
    std::ptrdiff_t excess = 0;
    std::size_t sentence_end_count = 0;
    // Every word of a run but the last is followed by one blank, so each
    // separator found is the end of the next word.
    const char* window = start;
    uint64_t word_ends = start < end ? separator_bits(window, end) : 0;
    while (p < end) {
        while (word_ends == 0) {
            window += 64;
            word_ends = separator_bits(window, end);
        }
        const char* const q = window + __builtin_ctzll(word_ends);
        word_ends &= word_ends - 1;
        // A word that ends in its hyphens is next()'s to judge.
        if (q[-1] == '-') break;
        if constexpr (kColumns) {
            const std::string_view word(p, static_cast<std::size_t>(q - p));
            excess +=
                static_cast<std::ptrdiff_t>(word.size() - word_width(word, TextWidths::Columns));
        }
        if (static_cast<std::size_t>(q - start - excess) > room) {
            // next() may cut a hyphenated word that does not fit.
            if (holds_hyphen(p, q, end)) break;
            stopped_at = p;
            stopped_end = q;
            known_sentence_end_ = false;
            break;
        }
        if (sentence_ends && may_end_sentence(q[-1]) &&
            (*sentence_ends)(std::string_view(p, static_cast<std::size_t>(q - p)))) {
            if (sentence_end_count == kRunSentenceEnds) {
                stopped_at = p;
                stopped_end = q;
                known_sentence_end_ = true;
                break;
            }
            run_sentence_ends_[sentence_end_count++] = static_cast<uint32_t>(q - start);
            --excess;
        }
        taken = q;
        if (q + 1 < end && *q == ' ' && char_class(q[1]) != kSeparatorClass) {
            p = q + 1;
            continue;
        }
        break;
    }
    if (stopped_at) {
        // next() takes this word without cutting it out again.
        position_ = static_cast<std::size_t>(stopped_at - begin);
        known_end_ = static_cast<std::size_t>(stopped_end - begin);
    }
    run_sentence_end_count_ = sentence_end_count;
    if (!taken) return {};
    if (!stopped_at) position_ = static_cast<std::size_t>(taken - begin);
    return std::string_view(start, static_cast<std::size_t>(taken - start));
}

void FileCleaner::fill_paragraph(std::string_view line, std::size_t start_offset, LineKind kind) {
    // Made twice, as take_run is: a text measured by bytes pays nothing for
    // the other.
    if (widths_ == TextWidths::Columns)
        fill_paragraph_in<true>(line, start_offset, kind);
    else
        fill_paragraph_in<false>(line, start_offset, kind);
}

template <bool kColumns>
void FileCleaner::fill_paragraph_in(std::string_view line, std::size_t start_offset,
                                    LineKind kind) {
    OutputLine& out = output_line_;
    if (!paragraph_line_.empty()) {
        // The start kept from the input line begins the paragraph's first line.
        out.assign(paragraph_line_);
        paragraph_line_.clear();
    }
    const std::string& leader = paragraph_.leader_text;
    // Words are views into the line, which may be read in blocks up to its end.
    const char* const line_end = line.data() + line.size();
    const std::size_t max_length = settings_.MaxLineLength;
    constexpr TextWidths widths = kColumns ? TextWidths::Columns : TextWidths::Bytes;
    // The copy holds what the old fixed line buffer held: the first
    // MaxLineLength + 2 columns, up to four bytes each.
    if (!file_changed_)
        input_copy_.assign(line, 0,
                           widths == TextWidths::Columns ? 4 * (max_length + 2) : max_length + 2);

    std::size_t column = display_width(out, widths);
    const std::size_t start = start_offset != 0 ? start_offset : leader_skip(line, leader);
    if (join_pending_) {
        // A word broken at the end of the last line takes only a word that
        // begins with a letter; a mark or a number stays a word of its own.
        join_pending_ = false;
        const std::size_t first = line.find_first_not_of(" \t\r\f", start);
        if (first == std::string::npos || !is_letter(line[first])) {
            out.push_back(' ');
            ++column;
        }
    }
    WordCutter cutter(line.substr(start < line.size() ? start : line.size()), widths);
    // Set when a word too long for any line was written alone and that line
    // repeats the input line exactly: that is no change.
    bool line_reproduced = false;
    // Whether the open line holds text of this input line, and whether such a
    // line went out while words of the input line were still to come: then
    // the input line was split, which always counts as a change.
    bool holds_own_text = start_offset != 0 && !holds_only_leader(out, leader);
    bool split = false;

    const bool two_space_test = settings_.TwoSpaceTest;
    const SentenceEnds* sentence_ends = two_space_test ? &sentence_ends_ : nullptr;
    auto room_left = [&] { return static_cast<Count16>(max_length - column); };
    bool no_blank = false;
    // Where the open line's last word begins when it is a free word ending
    // in a hyphen.
    std::size_t free_hyphen_at = std::string::npos;
    bool own_text_before_free = false;
    // The next word; a run of plain words that all fit goes in first, in one
    // step, exactly as the words one by one would.  A run that fills the
    // line ends it there and then, and the word it stopped at begins the
    // next run on the next line, as the word one by one would begin the
    // line.  Kept inline: left to itself the compiler calls it, for every
    // word.
    auto next_word = [&]() __attribute__((always_inline)) {
        while (tuning_.fill_in_runs && column <= max_length) {
            const std::string_view run = cutter.take_run(max_length - column, sentence_ends);
            if (run.empty()) break;
            free_hyphen_at = std::string::npos;
            // Single blanks: one column each; a sentence end's second blank
            // goes in between the pieces.
            const std::size_t sentence_end_count = cutter.run_sentence_end_count();
            column += word_width(run, widths) + 1 + sentence_end_count;
            std::size_t from = 0;
            for (std::size_t i = 0; i < sentence_end_count; ++i) {
                const std::size_t to = cutter.run_sentence_end(i);
                out.append_from(run.substr(from, to - from), line_end);
                out.push_back(' ');
                out.push_back(' ');
                from = to + 1;
            }
            if (from < run.size()) {
                out.append_from(run.substr(from), line_end);
                out.push_back(' ');
            }
            holds_own_text = true;
            if (!cutter.run_filled_the_room()) break;
            if (!line_reproduced) split = true;
            join_pending_ = false;
            write_filled_line(true, kind);  // the run is more than the leader
            start_continuation_line(out, paragraph_, kind);
            column = display_width(out, widths);
            holds_own_text = false;
        }
        return cutter.next(room_left(), no_blank);
    };
    std::string_view word = next_word();
    while (!word.empty()) {
        const std::size_t columns = word_width(word, widths);
        if (column + columns <= max_length) {
            free_hyphen_at = cutter.gave_free_hyphen_word() ? out.size() : std::string::npos;
            own_text_before_free = holds_own_text;
            out.append_from(word, line_end);
            if (!no_blank) {
                out.push_back(' ');
                ++column;
            }
            if (two_space_test && (cutter.gave_sentence_end() || sentence_ends_(word))) {
                out.push_back(' ');
                ++column;
            }
            column += columns;
            holds_own_text = true;
            join_pending_ = no_blank;
            word = next_word();
            continue;
        }
        std::string moved_down;
        if (free_hyphen_at != std::string::npos &&
            !holds_only_leader(std::string_view(out).substr(0, free_hyphen_at), leader)) {
            moved_down.assign(std::string_view(out).substr(free_hyphen_at));
            out.shrink(free_hyphen_at);
            holds_own_text = own_text_before_free;
        }
        free_hyphen_at = std::string::npos;
        if (column == 0 || holds_only_leader(out, leader)) {
            // Too wide even for a line of its own: it goes alone after the
            // leader, however long it is, and is never tried again.
            out.append(word);
            holds_own_text = true;
            line_reproduced = std::string_view(out) == line.substr(0, line.size() - 1);
            word = cutter.next(0, no_blank);
        }
        if (holds_own_text && !line_reproduced) split = true;
        flush_paragraph(true, kind);
        start_continuation_line(out, paragraph_, kind);
        out.append(moved_down);
        column = display_width(out, widths);
        holds_own_text = !moved_down.empty();
    }

    if (file_changed_) return;
    if (split) {
        file_changed_ = true;
        return;
    }
    if (line_reproduced && holds_only_leader(out, leader)) return;
    // The two blanks after the last word are left out of the comparison.
    bool differs;
    if (out.size() < 2) {
        differs = std::string_view(input_copy_) != std::string_view(out);
    } else {
        const std::size_t compared = out.size() - 2;
        differs = std::string_view(input_copy_).substr(0, compared) !=
                  std::string_view(out).substr(0, compared);
    }
    if (differs) file_changed_ = true;
}

}  // namespace zobrik
