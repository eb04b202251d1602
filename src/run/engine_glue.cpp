#include "run/engine_glue.h"

#include <memory>

#include "config/settings.h"
#include "dialogs/fatal_error.h"
#include "dialogs/too_long_line.h"
#include "platform/device_errors.h"
#include "platform/file_handle.h"
#include "platform/text_stream.h"
#include "run/process_pattern.h"
#include "run/run_end.h"

namespace zobrik {

namespace {

// The device-error question of the run's files, whichever way run control
// set it up: the streams' handler (the Hardware Problem box), else the
// installed policy.
class RunDevicePolicy final : public DeviceErrorPolicy {
  public:
    DeviceAnswer on_device_error(int error_number, bool writing,
                                 const std::string& path) override {
        if (DeviceErrorHandler handler = device_error_handler())
            return handler(error_number, writing, path) ? DeviceAnswer::Retry : DeviceAnswer::Fail;
        return installed_device_policy().on_device_error(error_number, writing, path);
    }
};

RunDevicePolicy& run_device_policy() {
    static RunDevicePolicy policy;  // no state: it only forwards
    return policy;
}

// The engine's questions, answered by run control.
class RunHost final : public Host {
  public:
    RunHost(const InFileQuestions& questions, const std::string& file_name, int16_t& stop_code)
        : questions_(questions), file_name_(file_name), stop_code_(stop_code) {}

    PollAnswer poll() override {
        if (!questions_.poll) return PollAnswer::GoOn;
        switch (questions_.poll(file_name_)) {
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

    TooLongAnswer too_long_line(uint16_t& array_size) override {
        if (!questions_.too_long_line) return TooLongAnswer::Skip;
        switch (questions_.too_long_line(file_name_)) {
            case kTooLongStop:
                return TooLongAnswer::Stop;
            case kTooLongIncrease:
                array_size = settings.ArraySize;
                return TooLongAnswer::Increase;
            default:
                return TooLongAnswer::Skip;
        }
    }

  private:
    const InFileQuestions& questions_;
    const std::string& file_name_;
    int16_t& stop_code_;
};

std::unique_ptr<PosixFile> open_input(const std::string& path) {
    int error = 0;
    std::unique_ptr<PosixFile> file = PosixFile::open_read(path, run_device_policy(), error);
    if (file) return file;
    if (is_exit_chosen(error)) end_run(kExitFileError);
    fatal_error("Could not open input file:\n%s", path, true);
    end_run(kExitCannotOpen);
}

std::unique_ptr<PosixFile> open_output(const std::string& path) {
    int error = 0;
    std::unique_ptr<PosixFile> file =
        PosixFile::open_write(path, 0600, run_device_policy(), error);
    if (file) return file;
    if (is_exit_chosen(error)) end_run(kExitFileError);
    fatal_error("Could not open output file:\n%s", path, true);
    end_run(kExitCannotOpen);
}

const InFileQuestions kDialogQuestions{poll_interrupt_in_file, too_long_line_dialog};

}  // namespace

EngineSettings engine_settings_from_globals() {
    EngineSettings engine;
    engine.MaxLineLength = settings.MaxLineLength;
    engine.MinWrapStartLength = settings.MinWrapStartLength;
    engine.MaxAdjacentBlankLines = settings.MaxAdjacentBlankLines;
    engine.ArraySize = settings.ArraySize;
    engine.MinHangingIndent = settings.MinHangingIndent;
    engine.TwoSpaceTest = settings.TwoSpaceTest != 0;
    engine.FullLine = settings.FullLine != 0;
    engine.justify = settings.justify != 0;
    engine.par_leaders = text_lists.par_leaders;
    engine.one_space_words = text_lists.one_space_words;
    engine.at_start = text_lists.at_start;
    engine.at_end = text_lists.at_end;
    engine.Numbers = text_lists.Numbers != 0;
    engine.FTComments = text_lists.FTComments != 0;
    return engine;
}

const InFileQuestions& dialog_questions() {
    return kDialogQuestions;
}

FileCleanEnd clean_work_file(const std::string& backup_path, const std::string& output_path,
                             const std::string& file_name, const RuleList& rules,
                             const InFileQuestions& questions, int16_t& stop_code) {
    std::unique_ptr<PosixFile> input = open_input(backup_path);
    std::unique_ptr<PosixFile> output = open_output(output_path);
    const EngineSettings engine = engine_settings_from_globals();
    TextReader reader(*input);
    TextWriter writer(*output);
    RunHost host(questions, file_name, stop_code);
    Result<CleanReport> report = clean(reader, writer, engine, rules, host);
    if (!report) end_run(report.failure());
    input->close();

    FileCleanEnd end;
    end.changed = report->file_changed;
    end.clean_again = report->outcome == Outcome::IncreaseArray;
    if (report->outcome == Outcome::StopNow) stop_code = kStopNow;
    // The new text reaches the disk before it takes the original's place:
    // move_new_files_back forces the whole set there first.
    int error = writer.flush();
    const int close_error = output->close();
    if (error == 0) error = close_error;
    if (error != 0 && end.changed) end_run(write_failure(error));
    return end;
}

LongLineCount count_file_long_lines(const std::string& path) {
    std::unique_ptr<PosixFile> input = open_input(path);
    const EngineSettings engine = engine_settings_from_globals();
    TextReader reader(*input);
    Result<LongLineCount> count = count_long_lines(reader, engine);
    if (!count) end_run(count.failure());
    return *count;
}

}  // namespace zobrik
