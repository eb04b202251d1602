// What the text engine reads of the settings: the INI values and switches
// that shape the text, and the lists that come with them.  Run control
// hands the engine this slice of its settings by const reference; nothing
// else of the run reaches the engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zobrik {

inline constexpr std::size_t kMaxLeaderEntry = 9;     // characters of a ParLeaders entry
inline constexpr std::size_t kMaxOneSpaceWord = 11;   // characters of a OneSpaceList word
inline constexpr std::size_t kMaxProgLineChars = 19;  // characters of AtStart and of AtEnd

struct EngineSettings {
    // Numbers are unsigned 16-bit, as the user sets them (ArraySize up to
    // 65535); where the engine's arithmetic on them wraps, it says so.
    uint16_t MaxLineLength = 75;          // columns; -nn; -U sets 10000
    uint16_t MinWrapStartLength = 65;     // columns a line needs to start a re-flowed paragraph
    uint16_t MaxAdjacentBlankLines = 10;  // longest run of blank lines written
    uint16_t ArraySize = 1024;       // bytes of an input line array, at least MaxLineLength + 2
    uint16_t MinHangingIndent = 16;  // columns of indent that make a hanging-indent block
    bool TwoSpaceTest = true;        // two blanks after a sentence end
    bool FullLine = true;  // a noise rule matches only a line holding nothing but its prefix
    bool justify = false;  // -J, cleared by -U

    std::vector<std::string> par_leaders;      // [ParLeaders], each at most 9 characters
    std::vector<std::string> one_space_words;  // [OneSpaceList], each at most 11 characters
    std::string at_start;                      // program-line marks at the text start (at most 19)
    std::string at_end;                        // program-line marks at the line end (at most 19)
    bool Numbers = false;     // sequence numbers in columns 73-80 mark program lines
    bool FTComments = false;  // "C " or "D " in column 1 marks program lines
};

}  // namespace zobrik
