#include "run/engine_glue.h"

#include <memory>

#include "dialogs/too_long_line.h"
#include "files/file_failure.h"
#include "platform/file_handle.h"
#include "platform/signals.h"
#include "run/process_pattern.h"
#include "run/run.h"
#include "text/pieces.h"

namespace zobrik {

namespace {

// The engine's questions, answered by run control.
class RunHost final : public Host {
  public:
    RunHost(Run& run, int16_t& stop_code) : run_(run), stop_code_(stop_code) {}

    PollAnswer poll() override {
        if (!run_.questions.poll) return PollAnswer::GoOn;
        // A stop signal is looked for on every line; the keyboard, which
        // costs a call into the terminal, on every 64th (a few milliseconds
        // apart even on a slow disk, so Esc is still answered at once).
        const bool keys_due = lines_++ % kLinesPerKeyboardPoll == 0;
        if (!keys_due && !stop_signal_received()) return PollAnswer::GoOn;
        switch (run_.questions.poll(run_)) {
            case kStopRun:
                stop_code_ = kStopNow;
                return PollAnswer::StopNow;
            case kSkipFile:
                stop_code_ = kGoOn;
                return PollAnswer::SkipFile;
            case kFinishAndStop:
                stop_code_ = kStopAfterFile;
                return PollAnswer::FinishAndStop;
            default:
                return PollAnswer::GoOn;
        }
    }

    PollAnswer poll_now() override {
        lines_ = 0;  // the keyboard is due
        return poll();
    }

    TooLongAnswer too_long_line(uint16_t& array_size) override {
        if (!run_.questions.too_long_line) return TooLongAnswer::Skip;
        switch (run_.questions.too_long_line(run_, array_size)) {
            case kTooLongStop:
                return TooLongAnswer::Stop;
            case kTooLongIncrease:
                return TooLongAnswer::Increase;
            default:
                return TooLongAnswer::Skip;
        }
    }

  private:
    static constexpr unsigned kLinesPerKeyboardPoll = 64;

    Run& run_;
    int16_t& stop_code_;
    unsigned lines_ = 0;
};

Result<std::unique_ptr<FileHandle>> open_input(Run& run, const std::string& path) {
    int error = 0;
    std::unique_ptr<FileHandle> file = run.fs.open_read(path, error);
    if (file) return file;
    return failed_because(
        error, Failure{kExitCannotOpen, "Could not open input file:\n%s", path, true, {}});
}

Result<std::unique_ptr<FileHandle>> open_output(Run& run, const std::string& path) {
    int error = 0;
    std::unique_ptr<FileHandle> file = run.fs.open_write(path, 0600, error);
    if (file) return file;
    return failed_because(
        error, Failure{kExitCannotOpen, "Could not open output file:\n%s", path, true, {}});
}

int too_long_line_with_dialog(Run& run, uint16_t& array_size) {
    return too_long_line_dialog(run.ui, run.current_file_name, array_size);
}

const InFileQuestions kDialogQuestions{poll_interrupt_in_file, too_long_line_with_dialog};

// A file is measured by bytes or by columns as the whole of it says, so a
// second handle reads it once through while the engine streams it from the
// first: for a text that may be cleaned in pieces on the run's helpers
// (ZOBRIK_JOBS) before, since the same read tells whether it can be; for
// any other only once the engine meets a byte past ASCII (WidthsMeasure).
// Should another program take the name away between the two opens, the
// text already open is measured by bytes, as every text once was.
struct MeasuredInput {
    std::unique_ptr<FileHandle> file;
    std::optional<TextWidths> widths;  // measured before the engine reads it
    unsigned piece_helpers = 1;        // 1: cleaned on the run's thread alone
};

Result<MeasuredInput> open_measured_input(Run& run, const std::string& path) {
    Result<std::unique_ptr<FileHandle>> input = open_input(run, path);
    if (!input) return std::move(input).failure();
    FileStatus status;
    if (run.jobs < 2 || run.fs.file_status(path, status) != 0 ||
        static_cast<uint64_t>(status.size) < kPiecesFrom)
        return MeasuredInput{std::move(*input), std::nullopt, 1};
    PieceSurvey survey(longest_piece_line(run.settings.engine));
    Result<std::optional<TextWidths>> widths = file_text_widths(run.fs, path, &survey);
    if (!widths) return std::move(widths).failure();
    const unsigned helpers = widths->has_value() ? piece_helpers(survey, run.jobs) : 1;
    return MeasuredInput{std::move(*input), widths->value_or(TextWidths::Bytes), helpers};
}

// The engine over the input: in pieces, as measured, or measured as it is read.
Result<CleanReport> clean_input(Run& run, MeasuredInput& input, const std::string& path,
                                TextReader& reader, TextWriter& writer, Host& host) {
    const EngineSettings& engine = run.settings.engine;
    if (input.piece_helpers > 1)
        return clean_in_pieces(*input.file, writer, engine, run.rules, host, *input.widths,
                               input.piece_helpers);
    if (input.widths) return clean(reader, writer, engine, run.rules, host, *input.widths);
    return clean(reader, writer, engine, run.rules, host, file_widths_measure(run.fs, path));
}

}  // namespace

const InFileQuestions& dialog_questions() {
    return kDialogQuestions;
}

Result<FileCleanEnd> clean_work_file(Run& run, const std::string& backup_path,
                                     const std::string& output_path, int16_t& stop_code) {
    Result<MeasuredInput> input = open_measured_input(run, backup_path);
    if (!input) return std::move(input).failure();
    Result<std::unique_ptr<FileHandle>> output = open_output(run, output_path);
    if (!output) return std::move(output).failure();
    TextReader reader(*input->file);
    TextWriter writer(**output);
    RunHost host(run, stop_code);
    Result<CleanReport> report = clean_input(run, *input, backup_path, reader, writer, host);
    if (!report) return std::move(report).failure();
    (void)input->file->close();

    FileCleanEnd end;
    end.changed = report->file_changed;
    end.clean_again = report->outcome == Outcome::IncreaseArray;
    if (end.clean_again) run.settings.engine.ArraySize = report->array_size;
    if (report->outcome == Outcome::StopNow) stop_code = kStopNow;
    // A new text that is to replace its original starts on its way to the
    // disk now; move_new_files_back forces it there, with the rest of the
    // set, before it takes the original's place.
    int error = writer.flush();
    if (error == 0 && end.changed) (*output)->start_writeback();
    const int close_error = (*output)->close();
    if (error == 0) error = close_error;
    if (error != 0 && end.changed) return write_failure(error);
    return end;
}

Result<FileCleanEnd> clean_text_in_memory(Run& run, std::string_view text, std::string& cleaned,
                                          int16_t& stop_code) {
    TextReader reader(text);
    TextWriter writer(cleaned);
    RunHost host(run, stop_code);
    Result<CleanReport> report =
        clean(reader, writer, run.settings.engine, run.rules, host, text_widths(text));
    if (!report) return std::move(report).failure();
    FileCleanEnd end;
    end.changed = report->file_changed;
    end.clean_again = report->outcome == Outcome::IncreaseArray;
    if (end.clean_again) run.settings.engine.ArraySize = report->array_size;
    if (report->outcome == Outcome::StopNow) stop_code = kStopNow;
    if (const int error = writer.flush(); error != 0 && end.changed) return write_failure(error);
    return end;
}

Result<LongLineCount> count_file_long_lines(Run& run, const std::string& path) {
    Result<MeasuredInput> input = open_measured_input(run, path);
    if (!input) return std::move(input).failure();
    TextReader reader(*input->file);
    if (input->widths) return count_long_lines(reader, run.settings.engine, *input->widths);
    return count_long_lines(reader, run.settings.engine, file_widths_measure(run.fs, path));
}

}  // namespace zobrik
