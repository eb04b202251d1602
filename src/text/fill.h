// Word filling: the words of a paragraph's lines go into the assembled line
// with one blank between them (two after a sentence end), and every line
// that fills up is written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/line_kind.h"

namespace zobrik {

// Appends the words of `line` to the engine's paragraph_line, from
// start_offset on (0: after the paragraph's leader), writing each line that
// fills up.  Sets file_changed when the output no longer repeats the input.
void fill_paragraph(const std::string& line, std::size_t start_offset, LineKind kind);

// Cuts a line into words.  A word that holds hyphens may be split after its
// first run of them when it does not fit the room left.
class WordCutter {
  public:
    explicit WordCutter(std::string_view line) : line_(line) {}
    // The next word, or an empty view at the end of the line.  no_blank is set
    // when the next word is to follow this one without a blank (a word broken
    // after its hyphen).
    std::string_view next(uint16_t room, bool& no_blank);
    // The longest run of whole words from here that the word-by-word filling
    // would append unchanged: words without hyphens, each but the last
    // followed by exactly one blank, none a sentence end under two_space_test,
    // all within `room` columns.  Empty when the next word is none of these.
    std::string_view take_run(std::size_t room, bool two_space_test);

  private:
    std::string_view line_;
    std::size_t position_ = 0;
    std::string_view remainder_;  // rest of a word split after its hyphens
    std::size_t known_end_ = 0;   // end of the word at position_, when take_run measured it
};

// Whether fill_paragraph takes runs of plain words in one step (on unless a
// test compares it with the word-by-word filling).
extern bool fill_in_runs;

// True when two blanks follow the word under TwoSpaceTest.
bool is_sentence_end(std::string_view word);
// The same, where `one_space_lengths` has bit n set when the OneSpaceList
// holds a word of n characters (the engine works it out once per file).
bool is_sentence_end(std::string_view word, uint32_t one_space_lengths);
uint32_t one_space_word_lengths();
// True when the word is in the OneSpaceList (letter case ignored).
bool is_one_space_word(std::string_view word);
// Width in columns, a tab advancing to the next multiple of 8.
std::size_t display_width(std::string_view text);

}  // namespace zobrik
