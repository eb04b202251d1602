/*
 * Keeps the clean-up, the hook and two flags process-wide; a Failure's message is shown before its
 * code takes the plain end_run path.
 */
#include "run/run_end.h"

#include <cstdio>
#include <cstdlib>

#include "dialogs/fatal_error.h"

namespace zobrik {

namespace {
void (*exit_cleanup)() = nullptr;
void (*end_run_hook)(int) = nullptr;
bool cleanup_started = false;
bool fatal_shown = false;
}  // namespace

void note_fatal_error_shown() {
    fatal_shown = true;
}

bool fatal_error_shown() {
    return fatal_shown;
}

void set_exit_cleanup(void (*cleanup)()) {
    exit_cleanup = cleanup;
    // Installing a clean-up rearms it: the next end_run calls it again.
    cleanup_started = false;
    fatal_shown = false;
}

void set_end_run_hook(void (*hook)(int code)) {
    end_run_hook = hook;
}

bool exit_cleanup_started() {
    return cleanup_started;
}

void end_run(int code) {
    if (!cleanup_started) {
        // Set before the call, so an end_run from inside the clean-up skips it and goes on to the
        // flush and exit.
        cleanup_started = true;
        if (exit_cleanup) exit_cleanup();
    }
    std::fflush(stdout);
    if (end_run_hook) end_run_hook(code);
    std::exit(code);
}

void end_run(const Failure& failure) {
    if (!failure.message.empty()) fatal_error(failure.message.c_str(), failure.argument, failure.centre);
    end_run(failure.exit_code);
}

}  // namespace zobrik
