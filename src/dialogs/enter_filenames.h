// The Enter Filenames dialog: a run started without any argument asks for
// its file names and switches.
#pragma once

#include <string>
#include <vector>

#include "dialogs/ui.h"

namespace zobrik {

inline constexpr std::size_t kMaxEnteredWords = 10;
inline constexpr int kEnteredLineLength = 72;

// Cuts a typed line into words at blanks and tabs; at most ten, the rest
// are dropped.
std::vector<std::string> entered_words(const std::string& line);

// Shows the usage text (the program's own) in the " Enter Filenames " box
// and lets the user type up to ten file names, patterns or switches on one line (letters are kept
// as typed, since names here are told apart by their case).  The words take
// the place of the arguments after element 0; returns the new count (the
// words + 1).  Nothing entered returns 0 and leaves the arguments as they
// were (the run then ends with code 9).  When no box can be opened the line
// is "-?", so that the usage text is printed and the run ends with code 9.
int enter_filenames(Ui& ui, const char* usage_text, std::vector<std::string>& arguments);

}  // namespace zobrik
