// The one channel for unrecoverable conditions.
//
// fatal_error shows the message and returns; its caller then ends the run
// with its own exit code.
#pragma once

#include <string>

#include "base/message.h"
#include "dialogs/ui.h"

namespace zobrik {

// The message's format holds at most the conversion "%s", which receives
// the argument; lines are separated by "\n".  The format is always one of
// the program's own texts, never text from outside.  `reason`, when given,
// is the system's reason for a failed operation ("Permission denied"): the
// message's last line, placed as the argument is.  In the " Unrecoverable
// Error " box with a key to end, or on the console when no box can open.
void fatal_error(Ui& ui, Message format, const std::string& argument, bool centre,
                 const std::string& reason = {});

// Where the message goes and how wide it is, worked out once for both the
// box and its plain-text form.
struct FatalErrorLayout {
    int line_count = 0;    // text lines, the reason's included (-1 for an empty format)
    int width = 0;         // inner width of the box
    int inner_height = 0;  // line_count + 2
    int top = 0;           // screen row of the box
    int left = 0;          // screen column of the box
    std::string argument;  // the argument as printed: centred, shortened or as given
    std::string reason;    // the reason as printed, the same way; empty when none
};
FatalErrorLayout fatal_error_layout(Message format, const std::string& argument, bool centre,
                                    const std::string& reason = {});

inline constexpr const char* kFatalErrorTitle = " Unrecoverable Error ";

}  // namespace zobrik
