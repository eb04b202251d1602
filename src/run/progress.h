// The progress line: the names of the files of a set, one after another in
// 16-column slots, of which only the changed files' names stay.
//
// On a terminal each name is shown while its file is cleaned and erased
// again when the file comes out unchanged.  When standard output is not a
// terminal (a log), nothing can be erased, so a name is written only once
// its file has changed.
#pragma once

#include <string>

#include "platform/console_output.h"

namespace zobrik {

class ProgressLine {
  public:
    explicit ProgressLine(Console& console) : console_(console) {}

    // The file `name` is about to be cleaned.
    void show_progress_entry(const std::string& name);
    // The file shown last changed: its name stays.
    void keep_progress_entry();
    // Blanks the name shown last, so that the next name takes its slot.
    void erase_progress_entry();

  private:
    Console& console_;
    std::string pending_;  // the name not yet written (not a terminal)
    int column_ = 0;       // where the name shown last begins (a terminal)
    bool shown_ = false;   // the name shown last is still on the line
};

}  // namespace zobrik
