// One run of the program: what it was given, what it holds while it works,
// and its one clean-up.
//
// run_program makes a Run, lets it execute the arguments, shows the failure
// that ended it early (if any), finishes it and returns the exit code.  The
// sets, the walk and the summary are given the Run they work for; nothing
// below run control ends the process or keeps run state of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "config/settings.h"
#include "dialogs/ui.h"
#include "files/file_in_work.h"
#include "files/replacement_set.h"
#include "files/workspace.h"
#include "platform/device_errors.h"
#include "platform/file_system.h"
#include "run/engine_glue.h"
#include "run/progress.h"
#include "run/record_list.h"
#include "run/workers.h"
#include "text/noise_rules.h"

namespace zobrik {

struct Run {
    // Every file of the run, the record list included, goes through `fs`,
    // whose device errors go to its own policy; `policy` is that same one.
    Run(Ui& ui_in, FileSystem& fs_in, DeviceErrorPolicy& policy)
        : ui(ui_in), fs(fs_in), progress(ui_in.console) {
        (void)policy;
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // Everything between the banner and the clean-up: the settings, the
    // switches, and every argument's set (and walk).  The failure that ended
    // the run early; a failure without a message is the user's own ending.
    Status execute(std::vector<std::string> arguments);

    // The clean-up of every ending, once and in this order: a dialog box
    // still open closes; the file in work gets its name back; unless a move
    // into place failed, the waiting new files are moved into place and the
    // queued backups deleted; back to the start directory; the summary (not
    // after a failure that was shown) and the record list; the workspace
    // removed, or named when it still holds files; the banner.
    // A move into place, or the record list's, that fails here ends the
    // clean-up at once, naming the temporary directory when it still holds
    // files: its failure is the run's.
    Status finish(bool with_summary);

    Ui& ui;
    FileSystem& fs;
    Settings settings;  // the INI file's, then the switches'
    RuleList rules;     // the noise rules of the selected service
    std::string start_dir;
    std::optional<Workspace> workspace;
    std::optional<ReplacementSet> replacement;  // the set in work's new files and backups
    std::optional<files::FileInWork> in_work;   // the file being cleaned, if one is
    // The helpers that clean a set's files ahead (ZOBRIK_JOBS); none while
    // `jobs` is 1, when the run cleans every file itself.  Made at the
    // first set that uses them; they end before the workspace goes.
    unsigned jobs = 1;
    std::optional<Workers> workers;
    std::string current_file_name;              // shown by the questions that stop a file
    InFileQuestions questions = dialog_questions();  // what the engine asks in a file
    RecordList record;
    ProgressLine progress;
    // Files changed so far (examined with -C); -1 until the files are
    // reached, when the run prints no summary.  Not limited: a tree may
    // hold any number of files.
    int64_t file_count = -1;

    // Set once the run got past the help request: an ending before it has
    // nothing to clean up and prints no closing banner.
    bool cleanup_armed = false;

  private:
    bool finished_ = false;
};

// The banner, printed at the start and again at the end of every run.
extern const char* const kBanner;

// Shows the failure's message, if it has one, in the Unrecoverable Error box.
void show_failure(Ui& ui, const Failure& failure);

// The end of a set: its new files are moved into place and then its queued
// backups deleted (none after a failed move); every file left as it was,
// and why, is told on standard error.  A file whose new text went unused
// no longer counts as changed.  Fails as the moves do.
Status put_set_in_place(Run& run);

// Hands the run its private directory (the workspace) and makes the
// replacement set that works in it.
void use_workspace(Run& run, Workspace workspace);

}  // namespace zobrik
