#include "run/process_pattern.h"

#include <chrono>
#include <unordered_map>

#include "base/text_format.h"
#include "config/excluded_extensions.h"
#include "config/settings.h"
#include "dialogs/confirm_file.h"
#include "dialogs/user_interrupt.h"
#include "files/directories.h"
#include "files/file_services.h"
#include "platform/signals.h"
#include "run/engine_glue.h"
#include "run/preview.h"
#include "run/progress.h"
#include "run/record_list.h"
#include "run/run.h"
#include "run/workers.h"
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

void print_heading(Run& run, SetState& set, const std::string& pattern) {
    const std::string heading = full_path_of(run.fs, pattern);
    run.ui.console.write(format_text("\n%s:\n", heading.c_str()));
    if (run.settings.record_changes) record_heading(run.record, heading);
    set.first_in_set = false;
}

// Counts the file's long lines, or takes the helpers' count of them when
// `index` gives its place in their set.  A count asks no question while it
// reads, so none is asked while the run waits for it either.
Status count_file(Run& run, const FindState& entry, std::optional<std::size_t> index) {
    std::optional<AheadResult> ahead;
    while (index && !ahead)
        ahead = run.workers->take(*index, std::chrono::milliseconds(50));
    Result<LongLineCount> count = LongLineCount{};
    if (ahead && ahead->kind == AheadResult::Kind::Counted)
        count = ahead->count;
    else
        count = count_file_long_lines(run, entry.name);
    if (!count) return count.failure();
    if (count->count > 0) {
        const std::string report =
            format_text("%-12s has %llu long line(s) starting with line %llu.\n",
                        entry.name.c_str(), static_cast<unsigned long long>(count->count),
                        static_cast<unsigned long long>(count->first_line));
        run.ui.console.write(report);
        if (run.settings.record_changes) record_entry(run.record, "", report);
    }
    return {};
}

// Asks what becomes of the backup of a changed file under -B-.
Status decide_backup(Run& run, SetState& set, const FindState& entry, const std::string& pattern,
                   const std::string& backup_name) {
    int answer = kConfirmYes;
    if (set.read_only_answer >= 0)
        answer = set.read_only_answer;
    else if (entry.attributes & kAttrReadOnly)
        answer = confirm_file_action(run.ui, "Delete Read-only File", backup_name, pattern, false);
    switch (answer) {
        case kConfirmApproveSet:
            set.read_only_answer = kConfirmApproveSet;
            [[fallthrough]];
        case kConfirmYes:
            run.replacement->queue_backup_deletion(backup_name, entry.attributes);
            break;
        case kConfirmSkipSet:
            set.read_only_answer = kConfirmSkipSet;
            break;
        case kConfirmExitProgram:
            return Failure::ending(kExitUserStop);
        default:
            break;
    }
    return {};
}

// The files of the set that the helpers clean ahead, by name, and the end
// of their work on every way out of the set.  Empty: the run cleans every
// file itself.
class SetAhead {
  public:
    explicit SetAhead(Run& run) : run_(run) {}
    SetAhead(const SetAhead&) = delete;
    SetAhead& operator=(const SetAhead&) = delete;
    ~SetAhead() { end(); }

    // Hands the helpers the files of the set that pass the filters, as the
    // search will find them, when there are two or more.
    void begin(const std::string& pattern) {
        const Settings& given = run_.settings;
        if (run_.jobs < 2 || given.preview) return;
        FindState probe;
        reset_find(probe);
        std::vector<std::string> names;
        while (find_entry(pattern.c_str(), kFileMask, probe) == 0) {
            if (given.date_filter && probe.date < given.from_date) continue;
            if (is_excluded(probe.name, given.excluded)) continue;
            names.push_back(probe.name);
        }
        if (names.size() < 2) return;
        const std::string directory = run_.fs.current_directory();
        if (directory.empty()) return;
        if (!run_.workers) run_.workers.emplace(run_.jobs, run_.workspace->temp_dir());
        std::vector<std::string> paths;
        paths.reserve(names.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            index_.emplace(names[i], i);
            paths.push_back(join_path(directory, names[i]));
        }
        run_.workers->begin_set(std::move(paths), given.engine, run_.rules, given.count_only);
    }

    // Stops the helpers and deletes the new texts not used.
    void end() {
        if (index_.empty()) return;
        index_.clear();
        run_.workers->end_set();
    }

    // The file's place in the helpers' set, if it has one.
    std::optional<std::size_t> index_of(const std::string& name) const {
        const auto found = index_.find(name);
        if (found == index_.end()) return std::nullopt;
        return found->second;
    }

  private:
    Run& run_;
    std::unordered_map<std::string, std::size_t> index_;
};

// How often the run looks at the keyboard and the signals while it waits
// for a helper: Esc is still answered at once.
constexpr std::chrono::milliseconds kAheadPollInterval{5};

// Sets the original aside; the run's replacement set knows, without asking
// the disk, which names' new texts wait in the workspace.
Result<std::optional<files::FileInWork>> set_aside(Run& run, const std::string& name) {
    const ReplacementSet& set = *run.replacement;
    return files::set_aside_original(run.fs, *run.workspace, name,
                                     [&set](const std::string& candidate) {
                                         return set.holds_new_text(file_name_part(candidate));
                                     });
}

// A helper's new text in the run's hands: deleted on every way out unless
// it was moved to where the file's new text waits.
class TakenNewText {
  public:
    TakenNewText(Workers& workers, const AheadResult& result)
        : workers_(workers), result_(result) {}
    TakenNewText(const TakenNewText&) = delete;
    TakenNewText& operator=(const TakenNewText&) = delete;
    ~TakenNewText() {
        if (!moved_) workers_.discard(result_);
    }
    bool move_to(const std::string& path) {
        moved_ = workers_.move_new_text(result_, path) == 0;
        return moved_;
    }

  private:
    Workers& workers_;
    const AheadResult& result_;
    bool moved_ = false;
};

// Uses the helpers' result for the file: true or false as clean_one_file,
// or nothing when the run is to clean the file itself (with the original
// perhaps already set aside in run.in_work).  While it waits, the in-file
// questions are asked and answered as the engine's poll would have them.
Result<std::optional<bool>> take_ahead_result(Run& run, SetState& set, const FindState& entry,
                                              std::string& backup_name, std::size_t index) {
    Workers& workers = *run.workers;
    // The arrays grew after an "Increase size": what the helpers made with
    // the old size is not used.
    if (workers.set_settings().ArraySize != run.settings.engine.ArraySize)
        return std::optional<bool>();
    // A result that is there at once is taken without a question: the file
    // is as good as cleaned between two looks at the keyboard.
    std::optional<AheadResult> result = workers.take(index, std::chrono::milliseconds(0));
    bool finishing = false;
    while (!result) {
        const int answer = !finishing && run.questions.poll ? run.questions.poll(run) : -1;
        if (answer == kStopRun || answer == kSkipFile) {
            set.stop_code = answer == kStopRun ? kStopNow : kGoOn;
            run.progress.erase_progress_entry();
            return std::optional<bool>(false);
        }
        if (answer == kFinishAndStop) {
            set.stop_code = kStopAfterFile;
            finishing = true;
        }
        result = workers.take(index, kAheadPollInterval);
    }
    switch (result->kind) {
        case AheadResult::Kind::Fallback:
        case AheadResult::Kind::Counted:
            return std::optional<bool>();
        case AheadResult::Kind::Unchanged: {
            // The original is not touched at all; it is what the helper read.
            FileStatus now;
            if (run.fs.file_status(entry.name, now) != 0 || !same_file(now, result->original))
                return std::optional<bool>();
            run.progress.erase_progress_entry();
            return std::optional<bool>(false);
        }
        case AheadResult::Kind::Changed:
            break;
    }

    TakenNewText new_text(workers, *result);
    std::optional<files::FileInWork>& work = run.in_work;
    {
        Result<std::optional<files::FileInWork>> taken = set_aside(run, entry.name);
        if (!taken) return std::move(taken).failure();
        work.reset();
        if (*taken) work.emplace(std::move(**taken));
    }
    if (!work) {
        run.progress.erase_progress_entry();
        return std::optional<bool>(false);
    }
    // The original set aside must be the very text the helper read.
    if (!same_file(work->original(), result->original) || !new_text.move_to(work->output_path()))
        return std::optional<bool>();
    backup_name = work->backup_name();
    run.replacement->keep_new_file(*work);
    work.reset();
    run.progress.keep_progress_entry();
    return std::optional<bool>(true);
}

// Cleans one file; false when it came out unchanged (or went away before
// it could be taken).  `backup_name` receives where its original now is.
Result<bool> clean_one_file(Run& run, SetState& set, const FindState& entry,
                            std::string& backup_name, const SetAhead& ahead) {
    if (run.settings.preview) {  // the original is only read: nothing is set aside
        const Result<FileCleanEnd> end = preview_file(run, entry.name, set.stop_code);
        if (!end) return end.failure();
        set.retry_current_file = end->clean_again;
        return end->changed;
    }
    run.progress.show_progress_entry(entry.name);
    std::optional<files::FileInWork>& work = run.in_work;
    work.reset();
    if (const std::optional<std::size_t> index = ahead.index_of(entry.name)) {
        Result<std::optional<bool>> used = take_ahead_result(run, set, entry, backup_name, *index);
        if (!used) return std::move(used).failure();
        if (*used) return **used;
    }
    if (!work) {
        Result<std::optional<files::FileInWork>> taken = set_aside(run, entry.name);
        if (!taken) return std::move(taken).failure();
        if (*taken) work.emplace(std::move(**taken));
    }
    if (!work) {
        run.progress.erase_progress_entry();
        return false;
    }
    const Result<FileCleanEnd> end =
        clean_work_file(run, work->backup_name(), work->output_path(), set.stop_code);
    if (!end) return end.failure();
    set.retry_current_file = end->clean_again;

    if (!end->changed) {
        Status restored = work->restore();
        work.reset();
        if (!restored) return std::move(restored).failure();
        run.progress.erase_progress_entry();
        return false;
    }
    backup_name = work->backup_name();
    run.replacement->keep_new_file(*work);
    work.reset();
    run.progress.keep_progress_entry();
    return true;
}

}  // namespace

namespace {
// True when the user asked to interrupt: Ctrl+C (the break request, or
// SIGINT), or Esc waiting.  Any other waiting key is read and dropped.
bool interrupt_asked(Ui& ui) {
    Keyboard& keyboard = ui.keyboard;
    if (take_interrupt_signal()) keyboard.request_break();
    if (keyboard.break_requested()) return true;
    int16_t code = 0;
    return keyboard.poll_key(code) >= 0 && code == kKeyEsc;
}
}  // namespace

int poll_interrupt_in_file(Run& run) {
    if (stop_signal_received()) return kStopRun;
    if (!interrupt_asked(run.ui)) return -1;
    bool asked_in_box = false;
    const int answer = interrupt_dialog_in_file(run.ui, run.current_file_name, asked_in_box);
    // The box leaves the progress line as it was: a file stopped or skipped
    // there loses its name on it.
    if (asked_in_box && (answer == kStopRun || answer == kSkipFile))
        run.progress.erase_progress_entry();
    return answer;
}

Status poll_interrupt_between_files(Run& run) {
    if (stop_signal_received()) return Failure::ending(kExitUserStop);
    if (interrupt_asked(run.ui) && interrupt_dialog_between_files(run.ui) == kInterruptStop)
        return Failure::ending(kExitUserStop);
    return {};
}

Status process_pattern(Run& run, const std::string& pattern) {
    const Settings& given = run.settings;
    SetState set;
    FindState entry;
    reset_find(entry);
    int64_t& file_count = run.file_count;
    SetAhead ahead(run);
    ahead.begin(pattern);

    for (;;) {
        if (!set.retry_current_file) {
            if (set.stop_code != kGoOn) break;
            if (find_entry(pattern.c_str(), kFileMask, entry) != 0) break;
        }
        if (Status go_on = poll_interrupt_between_files(run); !go_on) return go_on;
        if (given.date_filter && entry.date < given.from_date) continue;
        if (is_excluded(entry.name, given.excluded)) continue;

        // A file counts once it has changed (with -C: once examined), so
        // that a run ending in the middle of a file, by whatever way, never
        // counts that file.
        run.current_file_name = entry.name;
        if (set.first_in_set) print_heading(run, set, pattern);

        if (given.count_only) {
            ++file_count;
            if (Status counted = count_file(run, entry, ahead.index_of(entry.name)); !counted)
                return counted;
            continue;
        }

        int answer = kConfirmApproveSet;
        if (given.prompt_each && !set.retry_current_file && !set.approve_set)
            answer = confirm_file_action(run.ui, "Process", entry.name, pattern, true);
        set.retry_current_file = false;
        if (answer == kConfirmExitProgram) return Failure::ending(kExitUserStop);
        if (answer == kConfirmApproveSet) set.approve_set = true;
        if (answer == kConfirmSkipSet) set.stop_code = -1;
        if (answer == kConfirmNo || answer == kConfirmSkipSet) continue;

        std::string backup_name;
        Result<bool> changed = clean_one_file(run, set, entry, backup_name, ahead);
        if (!changed) return std::move(changed).failure();
        if (!*changed) continue;
        ++file_count;
        if (given.record_changes) record_entry(run.record, entry.name, "");
        if (given.SaveOriginal || given.preview) continue;
        if (Status decided = decide_backup(run, set, entry, pattern, backup_name); !decided)
            return decided;
    }

    ahead.end();
    if (!set.first_in_set && !given.count_only) {
        if (file_count != 0) run.ui.console.write("\n");
        if (Status moved = put_set_in_place(run); !moved) return moved;
    }
    if (set.stop_code > 0) return Failure::ending(kExitStopInFile);
    return {};
}

}  // namespace zobrik
