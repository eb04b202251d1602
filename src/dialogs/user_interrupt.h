// The User Interrupt dialogs: what the user sees after Esc or Ctrl+C (or
// SIGINT) during a run.
//
// Each is a box with its buttons when a box can be opened, else the same
// question on the bare screen (ask_choice).  Neither waits for ever: when no
// key can come any more (the end of standard input, a stop signal), the
// answer is "Stop".
#pragma once

#include <string>

#include "dialogs/ui.h"

namespace zobrik {

// Answers of interrupt_dialog_between_files.
inline constexpr int kInterruptResume = 0;
inline constexpr int kInterruptStop = 1;
// Answers of interrupt_dialog_in_file.
inline constexpr int kInFileResume = 0;
inline constexpr int kInFileStop = 1;
inline constexpr int kInFileSkip = 2;
inline constexpr int kInFileFinishAndStop = 3;

// Between files: " User Interrupt ", "Stop the program?" with Resume and
// Stop, in a small box with a drop shadow.  Returns kInterruptResume or
// kInterruptStop (the run then ends with code 5).
int interrupt_dialog_between_files(Ui& ui);

// Inside a file: "Processing file <name>" and "Stop the program?  Skip this
// file or finish it and then stop?" with Resume, Stop, sKip file and Finish &
// stop.  Returns 0 Resume, 1 Stop, 2 sKip file, 3 Finish & stop.
// `asked_in_box` tells whether the box form asked (then Stop and sKip file
// take the file's name off the progress line).
int interrupt_dialog_in_file(Ui& ui, const std::string& file_name, bool& asked_in_box);
int interrupt_dialog_in_file(Ui& ui, const std::string& file_name);

// The break check of a key wait, given to the keyboard: a waiting break
// request asks interrupt_dialog_between_files, with window shadows on and
// the mouse pointer hidden around it.  "Stop" ends the run from inside the
// wait: it throws RunStopped.
class BreakQuestion final : public BreakHandler {
  public:
    explicit BreakQuestion(Ui& ui) : ui_(ui) {}
    void on_break_request() override;

  private:
    Ui& ui_;
};

}  // namespace zobrik
