/*
 * Each name shown should end in one keep or erase; both clear the state for the next.
 */
#include "run/progress.h"

#include "run/record_list.h"

namespace zobrik {

void ProgressLine::show_progress_entry(const std::string& name) {
    if (console_.is_terminal()) {
        column_ = console_.column();
        console_.write(name_in_slot(name));
        console_.flush();
        shown_ = true;
    } else {
        pending_ = name;
    }
}

void ProgressLine::keep_progress_entry() {
    if (!console_.is_terminal() && !pending_.empty()) console_.write(name_in_slot(pending_));
    pending_.clear();
    shown_ = false;
}

void ProgressLine::erase_progress_entry() {
    // After a keep or an earlier erase shown_ is false, so nothing more is blanked.
    if (shown_) console_.erase_to(column_);
    pending_.clear();
    shown_ = false;
}

}  // namespace zobrik
