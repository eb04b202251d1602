#include "run/program.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/device_errors.h"
#include "platform/file_system.h"
#include "platform/signals.h"
#include "run/filter.h"
#include "run/options.h"
#include "run/run.h"
#include "run/console_ui.h"

namespace zobrik {

int run_program(int argc, char** argv) {
    std::vector<std::string> arguments(argv, argv + argc);
    if (const std::optional<int> answered = answer_long_options(arguments)) return *answered;
    // Filter mode touches neither the terminal nor any file.
    if (is_filter_request(arguments)) return run_filter(arguments);

    // A terminal, when there is one, so that boxes can open; its modes are
    // put back on every way out.
    ConsoleUi console(open_console());
    Ui& ui = console.ui();
    install_run_signals();

    // Device errors of the run's file operations ask the Hardware Problem
    // question.
    DeviceErrorPolicy& policy = console.hardware_problem();
    PosixFileSystem fs(policy);
    Run run(ui, fs, policy);

    Status outcome;
    try {
        outcome = run.execute(std::vector<std::string>(argv, argv + argc));
    } catch (const RunStopped& stopped) {
        outcome = stopped.failure;
    }
    int code = kExitDone;
    bool with_summary = true;
    if (!outcome) {
        code = outcome.failure().exit_code;
        with_summary = outcome.failure().message.empty();
        show_failure(ui, outcome.failure());
    }
    if (Status finished = run.finish(with_summary); !finished) {
        code = finished.failure().exit_code;
        show_failure(ui, finished.failure());
    }
    std::fflush(stdout);
    return code;
}

}  // namespace zobrik
