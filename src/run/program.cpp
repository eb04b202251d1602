#include "run/program.h"

#include <string>
#include <vector>

#include "config/settings.h"
#include "config/settings_load.h"
#include "dialogs/enter_filenames.h"
#include "files/directories.h"
#include "platform/file_system.h"
#include "platform/signals.h"
#include "run/exit_cleanup.h"
#include "run/files_glue.h"
#include "run/options.h"
#include "run/process_pattern.h"
#include "run/record_list.h"
#include "run/run_end.h"
#include "run/run_state.h"
#include "run/subdirectory_walk.h"
#include "run/ui_glue.h"
#include "text/engine.h"
#include "text/noise_rules.h"

namespace zobrik {

namespace {

void install_startup_hooks() {
    install_run_signals();
    engine_hooks.poll_interrupt = poll_interrupt_in_file;
    set_exit_cleanup(cleanup_at_exit);
}

[[noreturn]] void run(int argc, char** argv) {
    std::vector<std::string> arguments(argv, argv + argc);

    // A terminal, when there is one, so that boxes can open; its modes are
    // put back on every way out.
    start_ui();
    process_console().write(kBanner);
    process_console().write("\n");
    check_help_request(arguments);
    install_startup_hooks();

    // The settings: ZOBRIK.INI beside the program; the switches come later
    // and override it.
    LoadedSettings loaded = load_run_settings(argv[0]);
    const RuleList rules = std::move(loaded.rules);

    save_run_start_dir();
    setup_run_workspace();

    // No file names and no switches: they are asked for.
    if (arguments.size() < 2) {
        if (enter_filenames(process_ui(), kUsageText, arguments) == 0) end_run(kExitHelp);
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

    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (is_switch_argument(argument)) continue;
        poll_interrupt_between_files();
        const std::string pattern = file_name_part(argument);
        end_run_unless(enter_argument_dir(run_file_system(), argument));
        process_pattern(pattern, rules);
        if (settings.search_subdirs) walk_subdirectories(pattern, rules);
        (void)run_file_system().change_directory(run_start_dir());  // a failure here is harmless
    }
    end_run(kExitDone);
}

}  // namespace

int run_program(int argc, char** argv) {
    try {
        run(argc, argv);
    } catch (const RunStopped& stopped) {
        end_run(stopped.failure);
    }
}

}  // namespace zobrik
