// Runs the text engine over one file.  For the benchmarks, the output
// comparisons and trying the engine by hand.
//
//   zobrik_engine_driver INPUT OUTPUT
//       The built-in settings plus the quote leader and a few noise rules of
//       a typical service; "-" reads standard input or writes standard
//       output.  The fixed settings keep its output comparable between
//       builds.
//   zobrik_engine_driver --as-run [SWITCHES...] INPUT OUTPUT
//       The settings the program would use: its INI file (found as the
//       program finds it, $ZOBRIK_INI first), then the switches given.  The
//       file goes through run control's own clean of a file in work, with
//       the per-line poll of the signals and the keyboard that a run makes,
//       so that a timing of it cannot leave out work the program does on
//       each line.  Only the moves into place and the durability are left
//       out; time the program itself for those.
//
// Exit status 0 changed, 1 unchanged, 2 error.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/text_format.h"
#include "config/settings_load.h"
#include "platform/device_errors.h"
#include "platform/file_handle.h"
#include "platform/file_system.h"
#include "platform/front_end.h"
#include "platform/signals.h"
#include "run/console_ui.h"
#include "run/engine_glue.h"
#include "run/options.h"
#include "run/run.h"
#include "text/engine.h"
#include "text/noise_rules.h"

namespace {

using namespace zobrik;

// Says so on the error output when a line is too long, and skips the file.
class DriverHost final : public Host {
  public:
    TooLongAnswer too_long_line(uint16_t&) override {
        std::fprintf(stderr, "zobrik_engine_driver: a line is too long for the arrays; skipped\n");
        return TooLongAnswer::Skip;
    }
};

std::unique_ptr<PosixFile> open_file(const std::string& path, bool writing) {
    DeviceErrorPolicy& policy = failing_device_policy();
    if (path == "-")
        return std::make_unique<PosixFile>(writing ? 1 : 0, path, policy, false);
    int error = 0;
    std::unique_ptr<PosixFile> file = writing ? PosixFile::open_write(path, 0644, policy, error)
                                              : PosixFile::open_read(path, policy, error);
    if (!file) std::fprintf(stderr, "%s: %s\n", path.c_str(), std::strerror(error));
    return file;
}

void say_failure(const Failure& failure) {
    std::string text = failure.message.empty() ? failure.argument
                                               : format_message(failure.message, failure.argument);
    if (!failure.reason.empty()) text += " (" + failure.reason + ")";
    std::fprintf(stderr, "zobrik_engine_driver: exit code %d: %s\n", failure.exit_code,
                 text.c_str());
}

// The settings, the console and the in-file questions of a real run.
int clean_as_run(int argc, char** argv) {
    const std::string input = argv[argc - 2];
    const std::string output = argv[argc - 1];
    ConsoleUi console(open_console());
    install_run_signals();
    PosixFileSystem fs(console.hardware_problem());
    Run run(console.ui(), fs, console.hardware_problem());

    SettingsQuestions no_questions;
    Result<LoadedSettings> loaded = load_settings(fs, argv[0], no_questions);
    if (!loaded) {
        say_failure(loaded.failure());
        return 2;
    }
    for (const std::string& warning : loaded->warnings)
        std::fprintf(stderr, "zobrik_engine_driver: %s\n", warning.c_str());
    run.settings = std::move(loaded->settings);
    run.rules = std::move(loaded->rules);
    // The switches between --as-run and the file names, read as the
    // program reads its own.
    std::vector<std::string> arguments{argv[0]};
    for (int i = 2; i < argc - 2; ++i) arguments.emplace_back(argv[i]);
    if (Status switches = apply_switches(run.settings, arguments); !switches) {
        say_failure(switches.failure());
        return 2;
    }
    run.current_file_name = input;

    bool changed = false;
    for (;;) {  // again after the user let the arrays grow
        int16_t stop_code = kGoOn;
        Result<FileCleanEnd> end = clean_work_file(run, input, output, stop_code);
        if (!end) {
            say_failure(end.failure());
            return 2;
        }
        if (stop_code != kGoOn) {
            std::fprintf(stderr, "zobrik_engine_driver: stopped in the file\n");
            return 2;
        }
        changed = end->changed;
        if (!end->clean_again) break;
    }
    return changed ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--as-run") == 0) return clean_as_run(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: zobrik_engine_driver INPUT OUTPUT\n"
                     "       zobrik_engine_driver --as-run [SWITCHES...] INPUT OUTPUT\n");
        return 2;
    }
    EngineSettings settings;
    settings.par_leaders = {">"};
    settings.one_space_words = {"Mr.", "Dr.", "e.g.", "i.e."};
    settings.FullLine = false;
    RuleList rules;
    for (const char* value :
         {"More?;1;0;0", "Press <CR> for more", "Time left:;1", "Enter choice or ? for help:"})
        rules.add(*parse_rule_text(value, ";", "; \t"));

    // As run control does, the text is measured by bytes or by columns as
    // the whole of it says: a file is read once through first, standard
    // input is kept in memory.
    std::unique_ptr<PosixFile> input = open_file(argv[1], false);
    if (!input) return 2;
    const bool from_pipe = std::string(argv[1]) == "-";
    std::string piped;
    Result<TextWidths> widths = TextWidths::Bytes;
    if (from_pipe) {
        const int error = read_to_end(*input, piped);
        widths = error != 0 ? Result<TextWidths>(read_failure(error)) : text_widths(piped);
    } else {
        widths = file_text_widths(*input);
        input = open_file(argv[1], false);
        if (!input) return 2;
    }
    if (!widths) {
        say_failure(widths.failure());
        return 2;
    }
    std::unique_ptr<PosixFile> output = open_file(argv[2], true);
    if (!output) return 2;
    std::unique_ptr<TextReader> reader = from_pipe ? std::make_unique<TextReader>(piped)
                                                   : std::make_unique<TextReader>(*input);
    TextWriter writer(*output);
    DriverHost host;
    Result<CleanReport> report = clean(*reader, writer, settings, rules, host, *widths);
    if (!report) {
        std::fprintf(stderr, "%s: %s", argv[1], report.failure().argument.c_str());
        return 2;
    }
    int error = writer.flush();
    if (const int close_error = output->close(); error == 0) error = close_error;
    if (error != 0) {
        std::fprintf(stderr, "%s: %s\n", argv[2], std::strerror(error));
        return 2;
    }
    return report->file_changed ? 0 : 1;
}
