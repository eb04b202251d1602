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

}  // namespace zobrik
