#include "run/progress.h"

#include "run/record_list.h"
#include "run/ui_glue.h"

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
    if (process_console().is_terminal()) {
        progress.column = process_console().column();
        process_console().write(name_in_slot(name));
        process_console().flush();
        progress.shown = true;
    } else {
        progress.pending = name;
    }
}

void keep_progress_entry() {
    if (!process_console().is_terminal() && !progress.pending.empty())
        process_console().write(name_in_slot(progress.pending));
    progress.pending.clear();
    progress.shown = false;
}

void erase_progress_entry() {
    if (progress.shown) process_console().erase_to(progress.column);
    progress.pending.clear();
    progress.shown = false;
}

}  // namespace zobrik
