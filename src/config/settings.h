// The run-wide settings: what ZOBRIK.INI says, then what the switches say.
//
// Until the settings load has run, everything holds its built-in value, so a
// run without an INI file behaves exactly as one whose INI file names nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "text/engine_settings.h"

namespace zobrik {

// Numbers are unsigned 16-bit and flags 16-bit (0 off, nonzero on), as the
// settings have always been; arithmetic on them wraps at 16 bits where noted.
struct RunSettings {
    uint16_t SaveOriginal = 1;    // keep NAME.BAK (-B, -B-)
    uint16_t search_subdirs = 0;  // -S
    uint16_t count_only = 0;      // -C
    uint16_t prompt_each = 0;     // -P
    uint16_t date_filter = 0;     // -D
    uint16_t justify = 0;         // -J, cleared by -U
    uint16_t TwoSpaceTest = 1;    // two blanks after a sentence end
    uint16_t FullLine = 1;        // a noise rule matches only a line holding nothing but its prefix
    uint16_t record_changes = 0;  // -R

    uint16_t MaxLineLength = 75;          // columns; -nn; -U sets 10000
    uint16_t MinWrapStartLength = 65;     // columns a line needs to start a re-flowed paragraph
    uint16_t MaxAdjacentBlankLines = 10;  // longest run of blank lines written
    uint16_t ArraySize = 1024;       // bytes of an input line array, at least MaxLineLength + 2
    uint16_t from_date = 0;          // packed DOS date of -D
    uint16_t MinHangingIndent = 16;  // columns of indent that make a hanging-indent block
};

// The lists that come with the settings (leaders, words, program-line marks,
// excluded extensions), empty until the INI file fills them.
struct TextLists {
    std::string name_separators = ";";     // cuts BBSList names and a rule's prefix
    std::string list_separators = "; \t";  // cuts every other list
    std::string service_section;           // INI section of the selected service (<= 49)

    std::vector<std::string> excluded_extensions;  // upper case, sorted
    std::vector<std::string> excluded_wildcards;   // those of them holding "?" or "*"
    std::vector<std::string> par_leaders;          // each at most 9 characters
    std::vector<std::string> one_space_words;      // each at most 11 characters

    std::string at_start;     // program-line marks at the text start (<= 19)
    std::string at_end;       // program-line marks at the line end (<= 19)
    uint16_t Numbers = 0;     // sequence numbers in columns 73-80 mark program lines
    uint16_t FTComments = 0;  // "C " or "D " in column 1 marks program lines
};

inline constexpr std::size_t kMaxServiceSection = 49;

extern RunSettings settings;
extern TextLists text_lists;

// Puts every setting and list back to its built-in value.
void reset_settings();

}  // namespace zobrik
