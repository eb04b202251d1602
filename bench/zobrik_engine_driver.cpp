// Runs the text engine over one file, the way run control does, with the
// built-in settings plus the quote leader and a few noise rules of a typical
// service.  For the benchmark and for trying the engine by hand.  "-" reads
// standard input or writes standard output.
//
//   zobrik_engine_driver INPUT OUTPUT     (exit status 0 changed, 1 unchanged, 2 error)
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/device_errors.h"
#include "platform/file_handle.h"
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zobrik_engine_driver INPUT OUTPUT\n");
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
        std::fprintf(stderr, "%s: %s", argv[1], widths.failure().argument.c_str());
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
