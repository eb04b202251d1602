#include "run/program.h"

#include <optional>
#include <string>
#include <vector>

#include "config/settings.h"
#include "config/settings_load.h"
#include "dialogs/break_hooks.h"
#include "dialogs/dialog_hooks.h"
#include "dialogs/enter_filenames.h"
#include "files/directories.h"
#include "platform/console_output.h"
#include "platform/file_system.h"
#include "platform/front_end.h"
#include "platform/signals.h"
#include "run/exit_cleanup.h"
#include "run/files_glue.h"
#include "run/options.h"
#include "run/process_pattern.h"
#include "run/record_list.h"
#include "run/run_end.h"
#include "run/run_state.h"
#include "run/subdirectory_walk.h"
#include "screen/keyboard.h"
#include "text/engine.h"
#include "text/noise_rules.h"
#include "windows/mouse_pointer.h"

namespace zobrik {

namespace {

void install_startup_hooks() {
    install_break_hooks();
    detect_mouse();
    centre_mouse_pointer();
    install_dialogs();
    install_run_signals();
    engine_hooks.poll_interrupt = poll_interrupt_in_file;
    set_exit_cleanup(cleanup_at_exit);
}

}  // namespace

int run_program(int argc, char** argv) {
    std::vector<std::string> arguments(argv, argv + argc);
    if (const std::optional<int> answered = answer_long_options(arguments)) return *answered;

    // A terminal, when there is one, so that boxes can open; its modes are
    // put back on every way out.
    start_console();
    console_write(kBanner);
    console_write("\n");
    check_help_request(arguments);
    install_startup_hooks();

    // The settings: the first ZOBRIK.INI of the places looked at; the
    // switches come later and override it.
    LoadedSettings loaded = load_run_settings(argv[0]);
    const RuleList rules = std::move(loaded.rules);

    save_run_start_dir();
    setup_run_workspace();

    // No file names and no switches: they are asked for.
    if (arguments.size() < 2) {
        enter_filenames(arguments);
        check_help_request(arguments);
    }

    apply_switches(loaded.settings, arguments);
    install_settings(loaded.settings);
    allocate_line_arrays(settings.justify ? 3 : 2);
    run_state.file_count = 0;
    if (settings.record_changes)
        start_record_list(kRecordFileName, kRecordTitle);
    else
        record_list.file_name.clear();

    for (const std::string& argument : file_arguments(arguments)) {
        poll_interrupt_between_files();
        const std::string pattern = file_name_part(argument);
        end_run_unless(enter_argument_dir(run_file_system(), argument));
        process_pattern(pattern, rules);
        if (settings.search_subdirs) walk_subdirectories(pattern, rules);
        (void)run_file_system().change_directory(run_start_dir());  // a failure here is harmless
    }
    end_run(kExitDone);
}

}  // namespace zobrik
