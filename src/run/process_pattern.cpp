#include "run/process_pattern.h"

#include "config/excluded_extensions.h"
#include "config/settings.h"
#include "dialogs/break_hooks.h"
#include "dialogs/confirm_file.h"
#include "dialogs/fatal_error.h"
#include "dialogs/user_interrupt.h"
#include "files/backups.h"
#include "files/directories.h"
#include "files/file_services.h"
#include "platform/console_output.h"
#include "platform/signals.h"
#include "run/engine_glue.h"
#include "run/progress.h"
#include "run/record_list.h"
#include "run/run_end.h"
#include "run/run_state.h"
#include "run/text_format.h"
#include "screen/keyboard.h"

namespace zobrik {

namespace {

// Ordinary, read-only and hidden files; never directories.
constexpr uint8_t kFileMask = kAttrReadOnly | kAttrHidden | kAttrArchive;

// What belongs to one set and is asked again in the next.
struct SetState {
    bool first_in_set = true;   // no file has passed the filters; the heading is still to come
    int16_t stop_code = kGoOn;  // -1 "Skip set"; 1 or 3: leave the set, then end with code 10
    bool approve_set = false;   // "Approve set": no further "Process" question
    int read_only_answer = -1;  // the remembered "Delete Read-only File" answer (1 or 3)
    bool retry_current_file = false;  // "Increase size": clean the same file again
};

void print_heading(SetState& set, const std::string& pattern) {
    const std::string heading = full_path_of(pattern);
    console_write(format_text("\n%s:\n", heading.c_str()));
    if (settings.record_changes) record_heading(heading);
    set.first_in_set = false;
}

void count_file(const FindState& entry) {
    const LongLineCount count = count_file_long_lines(entry.name);
    if (count.count > 0) {
        const std::string report = format_text("%-12s has %d long line(s) starting with line %d.\n",
                                               entry.name.c_str(), count.count, count.first_line);
        console_write(report);
        if (settings.record_changes) record_entry("", report);
    }
}

// Asks what becomes of the backup of a changed file under -B-.
void decide_backup(SetState& set, const FindState& entry, const std::string& pattern) {
    int answer = kConfirmYes;
    if (set.read_only_answer >= 0)
        answer = set.read_only_answer;
    else if (entry.attributes & kAttrReadOnly)
        answer =
            confirm_file_action("Delete Read-only File", replacement.backup_name, pattern, false);
    switch (answer) {
        case kConfirmApproveSet:
            set.read_only_answer = kConfirmApproveSet;
            [[fallthrough]];
        case kConfirmYes:
            queue_backup_deletion(replacement.backup_name, entry.attributes);
            break;
        case kConfirmSkipSet:
            set.read_only_answer = kConfirmSkipSet;
            break;
        case kConfirmExitProgram:
            end_run(kExitUserStop);
        default:
            break;
    }
}

// Cleans one file; false when it came out unchanged (or went away before
// it could be taken).
bool clean_one_file(SetState& set, const FindState& entry, const RuleList& rules,
                    const InFileQuestions& questions) {
    show_progress_entry(entry.name);
    if (!set_aside_original(entry.name)) {
        erase_progress_entry();
        return false;
    }
    const FileCleanEnd end = clean_work_file(replacement.backup_name, replacement.output_path,
                                             entry.name, rules, questions, set.stop_code);
    set.retry_current_file = end.clean_again;

    if (!end.changed) {
        if (restore_original() != 0) {
            fatal_error("Problem copying to %s", entry.name, false);
            end_run(kExitFileError);
        }
        erase_progress_entry();
        return false;
    }
    keep_new_file(entry);
    keep_progress_entry();
    return true;
}

}  // namespace

namespace {
// True when the user asked to interrupt: Ctrl+C (the break request, or
// SIGINT), or Esc waiting.  Any other waiting key is read and dropped.
bool interrupt_asked() {
    if (take_interrupt_signal()) break_requested = 1;
    if (break_requested) return true;
    int16_t code = 0;
    return poll_key(code) >= 0 && code == kKeyEsc;
}
}  // namespace

int poll_interrupt_in_file(const std::string& file_name) {
    if (stop_signal_received()) return kStopRun;
    if (interrupt_asked()) return interrupt_dialog_in_file(file_name);
    return -1;
}

void poll_interrupt_between_files() {
    if (stop_signal_received()) end_run(kExitUserStop);
    if (interrupt_asked()) interrupt_dialog_between_files();
}

void process_pattern(const std::string& pattern, const RuleList& rules,
                     const InFileQuestions& questions) {
    SetState set;
    FindState entry;
    reset_find(entry);
    int16_t& file_count = run_state.file_count;

    for (;;) {
        if (!set.retry_current_file) {
            if (set.stop_code != kGoOn) break;
            if (find_entry(pattern.c_str(), kFileMask, entry) != 0) break;
        }
        poll_interrupt_between_files();
        if (settings.date_filter && entry.date < settings.from_date) continue;
        if (is_excluded(entry.name)) continue;

        // A file counts once it has changed (with -C: once examined), so
        // that a run ending in the middle of a file, by whatever way, never
        // counts that file.
        if (set.first_in_set) print_heading(set, pattern);

        if (settings.count_only) {
            ++file_count;
            count_file(entry);
            continue;
        }

        int answer = kConfirmApproveSet;
        if (settings.prompt_each && !set.retry_current_file && !set.approve_set)
            answer = confirm_file_action("Process", entry.name, pattern, true);
        set.retry_current_file = false;
        if (answer == kConfirmExitProgram) end_run(kExitUserStop);
        if (answer == kConfirmApproveSet) set.approve_set = true;
        if (answer == kConfirmSkipSet) set.stop_code = -1;
        if (answer == kConfirmNo || answer == kConfirmSkipSet) continue;

        if (!clean_one_file(set, entry, rules, questions)) continue;
        ++file_count;
        if (settings.record_changes) record_entry(entry.name, "");
        if (settings.SaveOriginal) continue;
        decide_backup(set, entry, pattern);
    }

    if (!set.first_in_set && !settings.count_only) {
        if (file_count != 0) console_write("\n");
        move_new_files_back();
        delete_queued_backups();
    }
    if (set.stop_code > 0) end_run(kExitStopInFile);
}

}  // namespace zobrik
