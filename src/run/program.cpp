#include "run/program.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/device_errors.h"
#include "platform/file_system.h"
#include "platform/signals.h"
#include "run/process_pattern.h"
#include "run/run.h"
#include "run/run_end.h"
#include "run/ui_glue.h"
#include "text/engine.h"

namespace zobrik {

namespace {

// TRANSITIONAL GLOBAL: the run that end_run finishes when a layer that does
// not yet hand its failure up (the text engine) ends the run itself.
Run* ending_run = nullptr;

void finish_ending_run() {
    if (ending_run) (void)ending_run->finish(!fatal_error_shown());
}

}  // namespace

int run_program(int argc, char** argv) {
    // A terminal, when there is one, so that boxes can open; its modes are
    // put back on every way out.
    start_ui();
    Ui& ui = process_ui();
    install_run_signals();
    engine_hooks.poll_interrupt = poll_interrupt_in_file;

    // Device errors of the run's file operations ask the Hardware Problem
    // question that start_ui installed.
    PosixFileSystem fs(installed_device_policy());
    Run run(ui, fs);
    ending_run = &run;
    set_exit_cleanup(finish_ending_run);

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
    ending_run = nullptr;
    set_exit_cleanup(nullptr);
    std::fflush(stdout);
    return code;
}

}  // namespace zobrik
