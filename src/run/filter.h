// Filter mode: `zobrik -` cleans standard input to standard output, as
// `fmt -` does, so that the program serves in pipelines and editors.
#pragma once

#include <string>
#include <vector>

namespace zobrik {

// True when a file argument is a lone "-".
bool is_filter_request(const std::vector<std::string>& arguments);

// Cleans standard input to standard output with the settings of ZOBRIK.INI
// and the switches, and returns the exit code.  Nothing but the text goes
// to standard output; messages go to standard error.  No question is ever
// asked (standard input is the text), no backup or temporary file is made.
// A line too long for ArraySize grows the arrays up to their largest size;
// beyond that, and for a text the engine leaves alone (a NUL byte, text
// after a Ctrl-Z), the input is written unchanged.
int run_filter(const std::vector<std::string>& arguments);

}  // namespace zobrik
