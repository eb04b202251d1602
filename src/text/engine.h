// The text engine: what run control needs to clean one file.
//
// Run control opens work_file.input_stream (the backup) and
// work_file.output_stream (the new file in the temporary directory), clears
// file_changed and calls clean_file.  The engine reads every line, writes the
// cleaned text, and says through file_changed whether the new text differs
// from the old in a way that counts.
#pragma once

#include <cstdint>
#include <string>

#include "platform/text_stream.h"
#include "text/noise_rules.h"

namespace zobrik {

// The file in work, shared by run control, the engine and the dialogs.
struct FileInWork {
    TextStream input_stream;
    TextStream output_stream;
    bool file_changed = false;
    std::string current_file_name;    // shown by the dialogs that stop a file
    bool retry_current_file = false;  // set by "Increase size": clean the same file again
};
extern FileInWork work_file;

// Answers of the dialogs that can stop a file.
enum InFileAnswer : int { kResume = 0, kStopRun = 1, kSkipFile = 2, kFinishAndStop = 3 };
enum TooLongAnswer : int { kTooLongStop = 0, kTooLongSkip = 1, kTooLongIncrease = 2 };

// What the engine asks of its host.  Either may be left empty.
struct EngineHooks {
    // Asked once per line: -1 to go on, or the InFileAnswer of the interrupt
    // dialog when the user asked to interrupt (Esc, Ctrl+C, a stop signal).
    int (*poll_interrupt)() = nullptr;
    // Asked when a line does not fit into the input arrays; a TooLongAnswer.
    // Without a hook the file is skipped.  "Increase size" is expected to have
    // enlarged settings.ArraySize, reallocated the arrays and set
    // work_file.retry_current_file.
    int (*too_long_line)() = nullptr;
};
extern EngineHooks engine_hooks;

// Stop codes that clean_file leaves.
inline constexpr int16_t kGoOn = 0;
inline constexpr int16_t kStopNow = 1;        // the file was abandoned unchanged; stop the run
inline constexpr int16_t kStopAfterFile = 3;  // the file was finished; stop the run after it

// Cleans the whole input into the output.  stop_code is 0 on entry.
void clean_file(const RuleList& rules, int16_t& stop_code);

// Allocates the line arrays: set 1 the two input arrays, set 2 also the
// paragraph and copy arrays, set 3 also the justification array.  Ends the
// run with code 6 when memory runs out.
void allocate_line_arrays(int set);

// The reader used by clean_file and by the -C count.
enum class ReadEnd { EndOfFile, StopRun, SkipFile, IncreaseSize, NotText };

// Physical lines asked of read_input_line; the -C count resets it.
extern uint16_t line_number;

// Reads one physical line into `array`, tidied (leading CRs and trailing
// blanks removed, always ending in "\n"), with its width in columns.  False
// when there is no line: at the end, at a line too long for the arrays
// (`why` then holds the answer of the Too Long Line question, or SkipFile with
// -C), or at a NUL byte (NotText).  A read error ends the run with code 3.
bool read_input_line(TextStream& stream, std::string& array, uint16_t& width, ReadEnd& why);

// The first input line array, for callers that read with read_input_line.
std::string& first_input_array();

}  // namespace zobrik
