// The progress line: the names of the files of a set, one after another in
// 16-column slots, of which only the changed files' names stay.
//
// On a terminal each name is shown while its file is cleaned and erased
// again when the file comes out unchanged.  When standard output is not a
// terminal (a log), nothing can be erased, so a name is written only once
// its file has changed.
#pragma once

#include <string>

namespace zobrik {

// The file `name` is about to be cleaned.
void show_progress_entry(const std::string& name);
// The file shown last changed: its name stays.
void keep_progress_entry();
// Blanks the name shown last, so that the next name takes its slot.
void erase_progress_entry();

}  // namespace zobrik
