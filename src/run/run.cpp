#include "run/run.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "base/text_format.h"
#include "dialogs/dialog_state.h"
#include "dialogs/enter_filenames.h"
#include "dialogs/fatal_error.h"
#include "files/directories.h"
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

void show_failure(Ui& ui, const Failure& failure) {
    if (!failure.message.empty())
        fatal_error(ui, failure.message.c_str(), failure.argument, failure.centre);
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
    if (settings.record_changes) {
        if (Status started =
                start_record_list(record, workspace->temp_dir(), kRecordFileName, kRecordTitle);
            !started)
            return started;
    }

    for (const std::string& argument : file_arguments(arguments)) {
        if (Status go_on = poll_interrupt_between_files(*this); !go_on) return go_on;
        const std::string pattern = file_name_part(argument);
        if (Status entered = enter_argument_dir(fs, argument); !entered) return entered;
        if (Status done = process_pattern(*this, pattern); !done) return done;
        if (settings.search_subdirs)
            if (Status walked = walk_subdirectories(*this, pattern); !walked) return walked;
        (void)fs.change_directory(start_dir);  // a failure here is harmless
    }
    return {};
}

Status Run::finish(bool with_summary) {
    if (finished_ || !cleanup_armed) return {};
    finished_ = true;

    // A dialog box still open goes first, so that what follows is seen.
    close_open_dialog(ui);

    // The file in work is left as it was: its partial new text is dropped
    // and the original gets its name back (when the rename back fails, its
    // text stays under the backup name).
    if (in_work) (void)in_work->restore();
    in_work.reset();

    // After a failed move nothing more is moved, and no backup deleted.  A
    // move that fails here ends the clean-up at once.
    if (replacement && !replacement->move_failed()) {
        if (Status moved = replacement->move_new_files_back(); !moved) return moved;
        replacement->delete_queued_backups();
    }

    if (!start_dir.empty()) (void)fs.change_directory(start_dir);
    if (!with_summary) file_count = -1;
    Status summary = print_summary(*this);
    record.stream.close();
    if (!summary) return summary;

    if (workspace && !workspace->remove())
        ui.console.write(format_text("\nThe temporary directory still holds files:\n%s\n",
                                     workspace->temp_dir().c_str()));
    ui.console.write(format_text("\n%s\n", kBanner));
    return {};
}

}  // namespace zobrik
