// The file confirmation question (-P): "Process" before a file is cleaned,
// "Delete Read-only File" before the backup of a read-only file is deleted.
//
// This is the console form of the question, asked on standard output and
// answered with one key from standard input.
#pragma once

#include <string>
#include <vector>

namespace zobrik {

enum ConfirmAnswer : int {
    kConfirmYes = 0,
    kConfirmApproveSet = 1,
    kConfirmNo = 2,
    kConfirmSkipSet = 3,
    kConfirmExitProgram = 4,
};

// Asks whether `verb` is to be done to the file of the set (the pattern
// that matched it); `of` picks the preposition ("of" for "Process", "for"
// for "Delete Read-only File").  Returns a ConfirmAnswer.  At the end of the
// input, or when a stop was asked for, the answer is "Exit program".
int confirm_file_action(const std::string& verb, const std::string& file_name,
                        const std::string& set, bool of);

// A fixed-answer question on the bare screen: prints "\n\t\t%s\n%s\n\n" with
// the title and the text, then "Select: " and the labels, reads one key and
// returns the position of its letter in `hotkeys` (letters in either case).
// Any other key asks again on a new line.  At the end of the input the
// answer is `stop_answer`, so that no question waits forever.
int ask_console_choice(const std::vector<std::string>& labels, const std::string& title,
                       const std::string& text, const std::string& hotkeys, int stop_answer);

}  // namespace zobrik
