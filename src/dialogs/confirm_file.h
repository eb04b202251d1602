// The file confirmation question: "Process" before a file is cleaned (-P),
// "Delete Read-only File" before the backup of a read-only file is deleted
// (-B-).
#pragma once

#include <string>
#include <vector>

#include "dialogs/ui.h"

namespace zobrik {

enum ConfirmAnswer : int {
    kConfirmYes = 0,
    kConfirmApproveSet = 1,
    kConfirmNo = 2,
    kConfirmSkipSet = 3,
    kConfirmExitProgram = 4,
};

// The question under the verb and the file's name: "of set {SET} ?" (or
// "for"), the set in upper case.
std::string confirm_question(const std::string& set, bool of);

// The rows of the question in the box, 41 columns wide: the first break
// falls before the blank that precedes "{", every later one after the last
// "/" (or "\") among the next 40 characters after the line's first, else
// after 41 characters.
std::vector<std::string> break_question(const std::string& question);

// Asks whether `verb` is to be done to the file of the set (the pattern
// that matched it); `of` picks the preposition ("of" for "Process", "for"
// for "Delete Read-only File").  A box titled " <verb> Alternatives " with
// Yes, Approve set, No, Skip set and Exit program, or the same question on
// the bare screen.  Returns a ConfirmAnswer; when no key can come any more
// (the end of standard input, a stop signal) the answer is "Exit program".
int confirm_file_action(Ui& ui, const std::string& verb, const std::string& file_name,
                        const std::string& set, bool of);

}  // namespace zobrik
