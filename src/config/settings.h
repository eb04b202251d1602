// The settings of a run: what ZOBRIK.INI says, then what the switches say.
//
// A Settings value made by default holds every built-in value, so a run
// without an INI file behaves exactly as one whose INI file names nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "config/excluded_extensions.h"
#include "text/engine_settings.h"

namespace zobrik {

inline constexpr std::size_t kMaxServiceSection = 49;

struct Settings {
    // The switches, and SaveOriginal, which the INI file sets first.
    bool SaveOriginal = true;     // keep NAME.BAK ([General] SaveOriginal; -B, -B-)
    bool search_subdirs = false;  // -S
    bool count_only = false;      // -C
    bool prompt_each = false;     // -P
    bool date_filter = false;     // -D
    uint16_t from_date = 0;       // packed DOS date of -D
    bool record_changes = false;  // -R
    bool preview = false;         // --diff: print what would change, change nothing

    // What shapes the text: [General]'s numbers and TwoSpaceTest, the
    // service's FullLine, -J, and the leaders, words and program-line marks.
    EngineSettings engine;

    std::string name_separators = ";";     // cuts BBSList names and a rule's prefix
    std::string list_separators = "; \t";  // cuts every other list
    std::string service_section;           // INI section of the selected service (<= 49)
    ExcludedExtensions excluded;           // [Exclude], upper case
};

// ---------------------------------------------------------------------------
// Transitional: goes when Run owns it.  The run's copy of the settings in the
// shape that the text engine, the Too Long Line dialog and the switches read
// today.  Run control's glue (run/files_glue.cpp) defines these and fills
// them from the loaded Settings; nothing in config reads or writes them.

// Numbers are unsigned 16-bit and flags 16-bit (0 off, nonzero on).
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

struct TextLists {
    std::string name_separators = ";";
    std::string list_separators = "; \t";
    std::string service_section;

    ExcludedExtensions excluded;
    std::vector<std::string> par_leaders;      // each at most 9 characters
    std::vector<std::string> one_space_words;  // each at most 11 characters

    std::string at_start;     // program-line marks at the text start (<= 19)
    std::string at_end;       // program-line marks at the line end (<= 19)
    uint16_t Numbers = 0;     // sequence numbers in columns 73-80 mark program lines
    uint16_t FTComments = 0;  // "C " or "D " in column 1 marks program lines
};

extern RunSettings settings;
extern TextLists text_lists;

// Puts every setting and list of the run's copy back to its built-in value.
void reset_settings();

}  // namespace zobrik
