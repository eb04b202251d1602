// The Missing Initialization File prompt: ZOBRIK.INI is not beside the
// program, so its path is asked for (or skipped).
#pragma once

#include <string>

#include "dialogs/ui.h"

namespace zobrik {

// Asks for the INI file's full path, starting from the guess in `path`,
// until it names an existing entry (true) or the field is emptied, by Esc
// and Enter, or at the end of the input (false: the run goes on with the
// built-in settings).  The box " Missing Initialization File ", or the same
// text on standard output with the path typed after it.
bool missing_ini_prompt(Ui& ui, std::string& path);

}  // namespace zobrik
