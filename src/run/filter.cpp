#include "run/filter.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

#include "base/text_format.h"
#include "config/settings_load.h"
#include "platform/device_errors.h"
#include "platform/file_handle.h"
#include "platform/file_system.h"
#include "platform/threads.h"
#include "run/options.h"
#include "run/preview.h"
#include "run/workers.h"
#include "text/engine.h"
#include "text/pieces.h"

namespace zobrik {

namespace {

constexpr uint16_t kLargestArraySize = std::numeric_limits<uint16_t>::max();

// A line too long for the arrays makes them grow, with no one to ask, up
// to the largest size the arrays can have.
class FilterHost final : public Host {
  public:
    TooLongAnswer too_long_line(uint16_t& array_size) override {
        if (array_size == kLargestArraySize) return TooLongAnswer::Skip;
        const uint32_t doubled = 2u * array_size;
        array_size = doubled > kLargestArraySize ? kLargestArraySize
                                                 : static_cast<uint16_t>(doubled);
        return TooLongAnswer::Increase;
    }
};

void complain(const std::string& text) {
    std::fprintf(stderr, "zobrik: %s\n", text.c_str());
}

int fail_with(const Failure& failure) {
    if (!failure.message.empty()) complain(format_message(failure.message, failure.argument));
    return failure.exit_code;
}

}  // namespace

bool is_filter_request(const std::vector<std::string>& arguments) {
    const std::size_t end = end_of_switches(arguments);
    for (std::size_t i = 1; i < end; ++i)
        if (arguments[i] == "-") return true;
    return false;
}

int run_filter(const std::vector<std::string>& arguments) {
    for (const std::string& name : file_arguments(arguments)) {
        complain("a file name cannot be given with - (standard input): " + name);
        return kExitBadSwitch;
    }
    // The switches are read without the "-" that names standard input.
    std::vector<std::string> switches;
    for (const std::string& argument : arguments)
        if (argument != "-") switches.push_back(argument);

    DeviceErrorPolicy& policy = failing_device_policy();
    PosixFileSystem fs(policy);
    SettingsQuestions no_one;  // standard input is the text: no question can be asked
    Result<LoadedSettings> loaded = load_settings(fs, arguments[0].c_str(), no_one);
    if (!loaded) return fail_with(loaded.failure());
    for (const std::string& warning : loaded->warnings) complain(warning);
    Settings& chosen = loaded->settings;
    if (Status applied = apply_switches(chosen, switches); !applied)
        return fail_with(applied.failure());

    std::string jobs_warning;
    const unsigned jobs =
        workers_wanted(environment_variable("ZOBRIK_JOBS"), usable_cpu_count(), jobs_warning);
    if (!jobs_warning.empty()) complain(jobs_warning);

    std::unique_ptr<PosixFile> in = PosixFile::standard_input(policy);
    std::unique_ptr<PosixFile> out = PosixFile::standard_output(policy);
    std::string input;
    if (const int error = read_to_end(*in, input); error != 0)
        return fail_with(read_failure(error));

    std::string output;
    if (chosen.count_only) {
        TextReader reader(input);
        Result<LongLineCount> count =
            count_long_lines(reader, chosen.engine, text_widths(input));
        if (!count) return fail_with(count.failure());
        if (count->count > 0)
            output = format_text("%-12s has %llu long line(s) starting with line %llu.\n", "-",
                                 static_cast<unsigned long long>(count->count),
                                 static_cast<unsigned long long>(count->first_line));
    } else {
        FilterHost host;
        const TextWidths widths = text_widths(input);
        // A big text whose lines allow it is cleaned in pieces on several
        // threads, as a file cleaned alone is.
        PieceSurvey survey(longest_piece_line(chosen.engine));
        if (jobs > 1 && input.size() >= kPiecesFrom) survey.feed(input);
        const unsigned helpers = piece_helpers(survey, jobs);
        for (;;) {
            TextReader reader(input);
            TextWriter writer(output);
            Result<CleanReport> report =
                helpers > 1 ? clean_in_pieces(input, writer, chosen.engine, loaded->rules, host,
                                              widths, helpers)
                            : clean(reader, writer, chosen.engine, loaded->rules, host, widths);
            if (!report) return fail_with(report.failure());
            if (report->outcome == Outcome::IncreaseArray) {
                chosen.engine.ArraySize = report->array_size;
                output.clear();
                continue;
            }
            if (report->outcome == Outcome::Abandoned)
                complain(format_text("a line is longer than %u characters: the text is left as it "
                                     "was",
                                     unsigned{kLargestArraySize} - 1));
            // A text that did not change in a way that counts is given back
            // exactly as it came, as a file cleaned in place is left alone.
            if (!report->file_changed) output = input;
            break;
        }
        // --diff: what the text would become, as a diff; nothing when it stays.
        if (chosen.preview) output = unified_diff(input, output, "-", "-");
    }
    if (const int error = write_all(*out, output); error != 0)
        return fail_with(write_failure(error));
    return kExitDone;
}

}  // namespace zobrik
