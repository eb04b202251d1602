#include "run/run.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "base/text_format.h"
#include "dialogs/dialog_state.h"
#include "dialogs/enter_filenames.h"
#include "dialogs/fatal_error.h"
#include "files/directories.h"
#include "platform/threads.h"
#include "run/settings_questions.h"
#include "run/options.h"
#include "run/process_pattern.h"
#include "run/subdirectory_walk.h"

namespace zobrik {

// The version is the one the build defines, in CMakeLists.txt.
const char* const kBanner = "ZOBRIK " ZOBRIK_VERSION "  Clean up and word-wrap capture files";

void use_workspace(Run& run, Workspace workspace) {
    run.in_work.reset();
    run.replacement.reset();
    run.workspace.reset();
    run.workspace.emplace(std::move(workspace));
    run.replacement.emplace(run.fs, *run.workspace);
}

namespace {

// Says on standard error what became of each file left as it was.
// `dropped`: those changed meanwhile had their new text dropped.
int tell_left_files(const std::vector<LeftFile>& left, bool dropped) {
    int unused = 0;
    for (const LeftFile& file : left) {
        const char* name = file.name.c_str();
        const char* where = file.where.c_str();
        if (file.why == LeftFile::Why::MoveFailed) {
            if (file.where == file.name)
                std::fprintf(stderr, "zobrik: %s: left as it was; its cleaned text is in %s\n",
                             name, file.new_text_at.c_str());
            else
                std::fprintf(stderr,
                             "zobrik: %s: its original text is in %s; its cleaned text is in %s\n",
                             name, where, file.new_text_at.c_str());
        } else if (!dropped) {
            std::fprintf(stderr, "zobrik: %s: written to while it was cleaned; kept\n", name);
        } else {
            ++unused;
            if (file.where == file.name)
                std::fprintf(stderr, "zobrik: %s: written to while it was cleaned; left as it was\n",
                             name);
            else
                std::fprintf(stderr,
                             "zobrik: %s: written to while it was cleaned; its text is in %s\n",
                             name, where);
        }
    }
    return unused;
}

}  // namespace

Status put_set_in_place(Run& run) {
    if (!run.replacement || run.replacement->move_failed()) return {};
    Status moved = run.replacement->move_new_files_back();
    const int unused = tell_left_files(run.replacement->take_left_files(), true);
    if (run.file_count > 0) run.file_count -= unused;
    if (!moved) return moved;
    run.replacement->delete_queued_backups();
    tell_left_files(run.replacement->take_left_files(), false);
    return {};
}

void show_failure(Ui& ui, const Failure& failure) {
    if (!failure.message.empty())
        fatal_error(ui, failure.message, failure.argument, failure.centre, failure.reason);
}

Status Run::execute(std::vector<std::string> arguments) {
    ui.console.write(kBanner);
    ui.console.write("\n");
    // Asking for help ends the run before it has anything to clean up.
    if (Status help = check_help_request(ui.console, arguments); !help) return help;
    cleanup_armed = true;

    // The settings: ZOBRIK.INI first; the switches come later and override it.
    DialogSettingsQuestions asked(ui);
    Result<LoadedSettings> loaded = load_settings(fs, arguments[0].c_str(), asked);
    if (!loaded) return std::move(loaded).failure();
    for (const std::string& warning : loaded->warnings)
        std::fprintf(stderr, "zobrik: %s\n", warning.c_str());
    settings = std::move(loaded->settings);
    rules = std::move(loaded->rules);
    std::string jobs_warning;
    jobs = workers_wanted(environment_variable("ZOBRIK_JOBS"), usable_cpu_count(), jobs_warning);
    if (!jobs_warning.empty()) std::fprintf(stderr, "zobrik: %s\n", jobs_warning.c_str());

    Result<std::string> start = save_start_dir(fs);
    if (!start) return std::move(start).failure();
    start_dir = std::move(*start);
    Result<Workspace> made = setup_temp_dir(fs, start_dir);
    if (!made) return std::move(made).failure();
    use_workspace(*this, std::move(*made));

    // No file names and no switches: they are asked for.
    if (arguments.size() < 2) {
        if (enter_filenames(ui, kUsageText, arguments) == 0) return Failure::ending(kExitHelp);
        if (const std::optional<int> answered = answer_long_options(arguments))
            return Failure::ending(*answered);
        if (Status help = check_help_request(ui.console, arguments); !help) return help;
    }

    if (Status switches = apply_switches(settings, arguments); !switches) {
        show_failure(ui, switches.failure());
        ui.console.write("\n\n");
        ui.console.write(kUsageText);
        ui.console.write("\n");
        return Failure::ending(kExitBadSwitch);
    }
    file_count = 0;
    // The preview writes no file, the record list neither.
    if (settings.record_changes && !settings.preview) {
        if (Status started =
                start_record_list(fs, record, workspace->temp_dir(), kRecordFileName, kRecordTitle);
            !started)
            return started;
    }

    // A name without wildcards that is no file to clean is most likely a
    // typo: it is told at once, and the run ends with code 2 once the other
    // arguments are done.
    bool named_file_missing = false;
    for (const std::string& argument : file_arguments(arguments)) {
        if (Status go_on = poll_interrupt_between_files(*this); !go_on) return go_on;
        const std::string pattern = file_name_part(argument);
        if (Status entered = enter_argument_dir(fs, argument); !entered) return entered;
        if (!settings.search_subdirs && !pattern.empty() &&
            pattern.find_first_of("*?") == std::string::npos) {
            const PathKind kind = fs.path_kind(pattern, false);
            if (kind != PathKind::RegularFile) {
                std::fprintf(stderr, "zobrik: %s: %s\n", argument.c_str(),
                             kind == PathKind::Missing ? "no such file" : "not a regular file");
                named_file_missing = true;
                (void)fs.change_directory(start_dir);
                continue;
            }
        }
        if (Status done = process_pattern(*this, pattern); !done) return done;
        if (settings.search_subdirs)
            if (Status walked = walk_subdirectories(*this, pattern); !walked) return walked;
        (void)fs.change_directory(start_dir);  // a failure here is harmless
    }
    if (named_file_missing) return Failure::ending(kExitCannotOpen);
    return {};
}

Status Run::finish(bool with_summary) {
    if (finished_ || !cleanup_armed) return {};
    finished_ = true;

    // A dialog box still open goes first, so that what follows is seen.
    close_open_dialog(ui);
    // The helpers have ended with their set; their threads go now.
    workers.reset();

    // The file in work is left as it was: its partial new text is dropped
    // and the original gets its name back (when the rename back fails, its
    // text stays under the backup name).
    if (in_work) (void)in_work->restore();
    in_work.reset();

    // After a failed move nothing more is moved, and no backup deleted.  A
    // move that fails here ends the clean-up at once.
    // Whatever ends the clean-up, the files it leaves in the temporary
    // directory are named.
    const auto name_what_is_left = [this] {
        if (workspace && !workspace->remove())
            ui.console.write(format_text("\nThe temporary directory still holds files:\n%s\n",
                                         workspace->temp_dir().c_str()));
    };
    if (Status moved = put_set_in_place(*this); !moved) {
        drop_record_list(record);
        name_what_is_left();
        return moved;
    }

    if (!start_dir.empty()) (void)fs.change_directory(start_dir);
    if (!with_summary) file_count = -1;
    Status summary = print_summary(*this);
    drop_record_list(record);
    name_what_is_left();
    if (!summary) return summary;
    ui.console.write(format_text("\n%s\n", kBanner));
    return {};
}

}  // namespace zobrik
