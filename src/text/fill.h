// Word filling: the words of a paragraph's lines go into the assembled line
// with one blank between them (two after a sentence end), and every line
// that fills up is written.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/engine_state.h"
#include "text/text_widths.h"

namespace zobrik {

// Only a word ending in one of these can end a sentence.
inline bool may_end_sentence(char c) {
    return c == '.' || c == '!' || c == '?' || c == ')' || c == '\'' || c == '"';
}

// The test for a sentence end under TwoSpaceTest, with the OneSpaceList
// words whose full stop ends no sentence.
class SentenceEnds {
  public:
    explicit SentenceEnds(const std::vector<std::string>& one_space_words);
    // True when two blanks follow the word.  Most words end in none of the
    // marks, and are told so here without a call.
    bool operator()(std::string_view word) const {
        return !word.empty() && may_end_sentence(word.back()) && ends_sentence(word);
    }
    // True when the word is in the OneSpaceList (letter case ignored).
    bool is_one_space_word(std::string_view word) const;

  private:
    bool ends_sentence(std::string_view word) const;
    // False when the word cannot be in the list, by its length and first
    // character; a word of no characters is never asked about.
    bool may_be_one_space_word(std::string_view word) const;

    const std::vector<std::string>& words_;
    uint32_t lengths_ = 0;  // bit n set when a word of n characters is in the list
    // Bit c set when a word of the list begins with c (letter case folded):
    // with the lengths, most words ending in a full stop are told apart from
    // the list without going through it.
    std::array<uint64_t, 4> first_bytes_{};
};

// Cuts a line into words.  A word that holds hyphens may be split after its
// first run of them when it does not fit the room left.
class WordCutter {
  public:
    explicit WordCutter(std::string_view line, TextWidths widths = TextWidths::Bytes)
        : line_(line), widths_(widths) {}
    // The next word, or an empty view at the end of the line.  no_blank is set
    // when the next word is to follow this one without a blank (a word broken
    // after its hyphen).
    std::string_view next(Count16 room, bool& no_blank);
    // True when the word that next() gave last stands free and ends in one
    // hyphen ("pre-" before "post-war"): a rejoin would glue it to the word
    // after it, so it never ends an output line.
    bool gave_free_hyphen_word() const { return free_hyphen_; }
    // True when the word that next() gave last is one that take_run stopped
    // at because it ends a sentence: the test need not be made again.
    bool gave_sentence_end() const { return gave_sentence_end_; }
    // The longest run of whole words from here that the word-by-word filling
    // would append as they stand but for the second blank after a sentence
    // end: words that do not end in a hyphen (one with hyphens inside only
    // where it fits whole), each but the last followed by exactly one blank,
    // all within `room` columns, counted with those second blanks.
    // Empty when the next word is none of these.  `sentence_ends` is null
    // when TwoSpaceTest is off.
    std::string_view take_run(std::size_t room, const SentenceEnds* sentence_ends);
    // Where, in the run take_run gave last, the words that end a sentence
    // end (offsets from the run's start, rising): a second blank goes after
    // each.
    std::size_t run_sentence_end_count() const { return run_sentence_end_count_; }
    // True when the run that take_run gave last ended at a word too wide
    // for the room that was left: the line is full, and that word begins
    // the next one.
    bool run_filled_the_room() const { return known_end_ != 0 && !known_sentence_end_; }
    std::size_t run_sentence_end(std::size_t i) const { return run_sentence_ends_[i]; }
    // A run takes this many sentence ends at most, and stops before the next.
    static constexpr std::size_t kRunSentenceEnds = 8;

  private:
    template <bool kColumns>
    std::string_view take_run_in(std::size_t room, const SentenceEnds* sentence_ends);

    std::string_view line_;
    TextWidths widths_;
    std::size_t position_ = 0;
    std::string_view remainder_;  // rest of a word split after its hyphens
    std::size_t known_end_ = 0;   // end of the word at position_, when take_run measured it
    bool free_hyphen_ = false;
    bool known_sentence_end_ = false;  // the word at position_ ends a sentence, said take_run
    bool gave_sentence_end_ = false;
    std::size_t run_sentence_end_count_ = 0;
    std::array<uint32_t, kRunSentenceEnds> run_sentence_ends_{};
};

// Width in columns, a tab advancing to the next multiple of 8, one column
// a byte.
std::size_t display_width(std::string_view text);

// The same in a Columns text; a piece of pure ASCII is measured as bytes.
std::size_t display_columns(std::string_view text);
// The columns of a word (no blanks, no tabs) of a Columns text.
std::size_t word_columns(std::string_view word);

// The width of a piece of a text whose widths are `widths`.  A text
// measured by bytes takes no other path than it always has.
inline std::size_t display_width(std::string_view text, TextWidths widths) {
    return widths == TextWidths::Columns ? display_columns(text) : display_width(text);
}

inline std::size_t word_width(std::string_view word, TextWidths widths) {
    return widths == TextWidths::Columns ? word_columns(word) : word.size();
}

}  // namespace zobrik
