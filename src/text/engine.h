// The text engine: cleans one file's text into a new text.
//
// Run control opens a reader on the old text and a writer on the new one
// and calls clean.  The engine reads every line, writes the cleaned text,
// and reports whether the new text differs from the old in a way that
// counts, or why the file was left.  Everything it keeps while it works
// belongs to one file: nothing carries over to the next, and two files can
// be cleaned at once on two threads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/failure.h"
#include "text/engine_settings.h"
#include "text/noise_rules.h"
#include "text/text_io.h"
#include "text/text_widths.h"

namespace zobrik {

// The answers of the questions that stop a file, numbered as their buttons
// are; run control turns them into the Host's answers.
enum InFileAnswer : int { kResume = 0, kStopRun = 1, kSkipFile = 2, kFinishAndStop = 3 };
enum TooLongChoice : int { kTooLongStop = 0, kTooLongSkip = 1, kTooLongIncrease = 2 };

enum class PollAnswer { GoOn, StopNow, SkipFile, FinishAndStop };
enum class TooLongAnswer { Stop, Skip, Increase };

// What the engine asks of whoever runs it.  The defaults ask no one: every
// line goes on, and a file with a line too long for the arrays is skipped.
class Host {
  public:
    virtual ~Host() = default;
    // Asked once per line, before the line is handled.
    virtual PollAnswer poll() { return PollAnswer::GoOn; }
    // Asked every few milliseconds while a text cleaned in pieces is waited
    // for: the same question, with the keyboard looked at now.
    virtual PollAnswer poll_now() { return poll(); }
    // Asked when a line does not fit into the input arrays (ArraySize).  On
    // Increase, array_size holds the new size; the file is then to be
    // cleaned again from the start with it.
    virtual TooLongAnswer too_long_line(uint16_t& array_size) {
        (void)array_size;
        return TooLongAnswer::Skip;
    }
};

enum class Outcome {
    Changed,        // the new text replaces the old
    Unchanged,      // nothing that counts differs: the old text stays
    NotText,        // a NUL byte: the file is no text and stays as it was
    Abandoned,      // skipped (sKip file, or a line too long): the old text stays
    StopNow,        // stopped inside the file: the old text stays, the run ends
    StopAfterFile,  // finished, then the run ends; file_changed tells which text stays
    IncreaseArray,  // the arrays are to grow to array_size and the file be cleaned again
};

struct CleanReport {
    Outcome outcome = Outcome::Unchanged;
    bool file_changed = false;  // the new text is to replace the old
    uint16_t array_size = 0;    // with IncreaseArray: the new ArraySize
};

// Cleans the whole text of `in` into `out`.  A read or write error comes
// back as the failure that ends the run (code 3).  `out` may hold buffered
// text afterwards: the caller flushes it (TextWriter::flush) and decides by
// the report whether the new text is kept.
// `widths` tells how the text is measured (text_widths, file_text_widths).
Result<CleanReport> clean(TextReader& in, TextWriter& out, const EngineSettings& engine_settings,
                          const RuleList& rules, Host& host, TextWidths widths = TextWidths::Bytes);
// The same for a file whose widths `measure` tells once its text holds a
// byte past ASCII (WidthsMeasure); a failure of the measurement ends the
// clean as a read error does.
Result<CleanReport> clean(TextReader& in, TextWriter& out, const EngineSettings& engine_settings,
                          const RuleList& rules, Host& host, const WidthsMeasure& measure);

struct CleanedBytes {
    std::string bytes;  // the new text, line ends as the old text's first line had
    CleanReport report;
};

// Cleans a text in memory with the Host that asks no one, measured as its
// bytes tell.
CleanedBytes clean_bytes(std::string_view text, const EngineSettings& engine_settings,
                         const RuleList& rules);

struct LongLineCount {
    uint64_t count = 0;       // lines wider than MaxLineLength
    uint64_t first_line = 0;  // the line number of the first of them (0 for none)
};

// The -C count: lines wider than MaxLineLength.  A file that is not text has
// none; a line too long for the arrays counts as long, and the count goes on.
Result<LongLineCount> count_long_lines(TextReader& in, const EngineSettings& engine_settings,
                                       TextWidths widths = TextWidths::Bytes);
Result<LongLineCount> count_long_lines(TextReader& in, const EngineSettings& engine_settings,
                                       const WidthsMeasure& measure);

// The failures of the engine's reads and writes, as run control shows them.
Failure read_failure(int error_number);
Failure write_failure(int error_number);

}  // namespace zobrik
