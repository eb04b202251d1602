#include "text/engine.h"

#include <cstring>

#include "platform/device_errors.h"
#include "text/file_cleaner.h"

namespace zobrik {

namespace {

// The rest of a line too long for the arrays is passed over in pieces of
// this many characters.
constexpr std::size_t kLongLineChunk = 4096;

Failure io_failure(Message message, int error_number) {
    // The user already chose to end the run at the device-error question.
    if (is_exit_chosen(error_number)) return Failure::ending(kExitFileError);
    std::string reason = std::strerror(error_number);
    reason += '\n';
    return Failure{kExitFileError, message, reason, true, {}};
}

Result<LongLineCount> count_lines(TextReader& in, const EngineSettings& settings, TextWidths widths,
                                  const WidthsMeasure* measure) {
    LineReader reader(in, settings, nullptr, widths, measure);
    LongLineCount result;
    InputLine& line = reader.first_line();
    Count16 width = 0;
    ReadEnd why = ReadEnd::EndOfFile;
    for (;;) {
        const bool got = reader.read_input_line(line, width, why);
        // Without a host, SkipFile is a line too long for the arrays: it is
        // long whatever its width, and the count goes on after its rest.
        if (!got && why != ReadEnd::SkipFile) break;
        if (!got || width > settings.MaxLineLength) {
            ++result.count;
            if (result.first_line == 0) result.first_line = reader.line_number();
        }
        if (!got) {
            while (in.get_line(line.own, kLongLineChunk) && line.own.back() != '\n') {
            }
            if (in.error() != 0) {
                why = ReadEnd::Failed;
                break;
            }
        }
    }
    if (why == ReadEnd::Failed) return reader.failure();
    if (why == ReadEnd::NotText) return LongLineCount{};
    return result;
}

}  // namespace

Failure read_failure(int error_number) {
    return io_failure("Error reading input file:\n%s", error_number);
}

Failure write_failure(int error_number) {
    return io_failure("Error writing output file:\n%s", error_number);
}

Result<CleanReport> clean(TextReader& in, TextWriter& out, const EngineSettings& settings,
                          const RuleList& rules, Host& host, TextWidths widths) {
    FileCleaner cleaner(in, out, settings, rules, host, {}, widths);
    return cleaner.clean_file();
}

Result<CleanReport> clean(TextReader& in, TextWriter& out, const EngineSettings& settings,
                          const RuleList& rules, Host& host, const WidthsMeasure& measure) {
    FileCleaner cleaner(in, out, settings, rules, host, {}, TextWidths::Bytes, &measure);
    return cleaner.clean_file();
}

CleanedBytes clean_bytes(std::string_view text, const EngineSettings& settings,
                         const RuleList& rules) {
    CleanedBytes result;
    TextReader in(text);
    TextWriter out(result.bytes);
    Host asks_no_one;
    // Memory neither fails to read nor to write.
    result.report = clean(in, out, settings, rules, asks_no_one, text_widths(text)).value();
    return result;
}

Result<LongLineCount> count_long_lines(TextReader& in, const EngineSettings& settings,
                                       TextWidths widths) {
    return count_lines(in, settings, widths, nullptr);
}

Result<LongLineCount> count_long_lines(TextReader& in, const EngineSettings& settings,
                                       const WidthsMeasure& measure) {
    return count_lines(in, settings, TextWidths::Bytes, &measure);
}

}  // namespace zobrik
