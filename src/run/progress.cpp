#include "run/progress.h"

#include "platform/console_output.h"
#include "run/text_format.h"

namespace zobrik {

namespace {
struct ProgressState {
    std::string pending;  // the name not yet written (not a terminal)
    int column = 0;       // where the name shown last begins (a terminal)
    bool shown = false;   // the name shown last is still on the line
};
ProgressState progress;
}  // namespace

void show_progress_entry(const std::string& name) {
    if (console_is_terminal()) {
        progress.column = console_column();
        console_write(format_text("%-16s", name.c_str()));
        console_flush();
        progress.shown = true;
    } else {
        progress.pending = name;
    }
}

void keep_progress_entry() {
    if (!console_is_terminal() && !progress.pending.empty())
        console_write(format_text("%-16s", progress.pending.c_str()));
    progress.pending.clear();
    progress.shown = false;
}

void erase_progress_entry() {
    if (progress.shown) console_erase_to(progress.column);
    progress.pending.clear();
    progress.shown = false;
}

}  // namespace zobrik
