/*
 * Lines pass from a TextStream to the engine through two arrays that take turns: one holds the
 * line handed out, the other the line after it. read_line picks the array, read_input_line fills
 * it, trim_line tidies it in place, and measure_line gives the width and tells whether the newline
 * arrived. The place in the input lives in the shared engine state, so one stream is read at a
 * time, and leaving it partway calls for reset_reader before the next.
 */
#include "text/line_input.h"

#include <algorithm>
#include <new>

#include "config/settings.h"
#include "dialogs/fatal_error.h"
#include "run/io_errors.h"
#include "run/run_end.h"
#include "text/engine_state.h"
#include "text/fill.h"

namespace zobrik {

// Counts attempts to read, not lines handed out: the first read_line call on a two-line file
// raises it by 2, and the attempt that meets the end counts too. reset_reader leaves it alone.
uint16_t line_number = 0;

namespace {

// A real object, so that `next` is not null even when read_line returns nullptr.
const std::string kNoLine;  // the look-ahead after the last line

ReadEnd reason_for(int answer) {
    switch (answer) {
        case kTooLongStop:
            return ReadEnd::StopRun;
        case kTooLongIncrease:
            return ReadEnd::IncreaseSize;
        default:
            return ReadEnd::SkipFile;
    }
}

}  // namespace

// The sets are cumulative: 1 reserves just the two input arrays, 2 adds the paragraph line and the
// input copy, 3 the justify buffer as well.
void allocate_line_arrays(int set) {
    const std::size_t output_size = static_cast<std::size_t>(settings.MaxLineLength) + 2;
    try {
        if (set >= 3) engine.justify_buffer.reserve(output_size);
        if (set >= 2) {
            engine.paragraph_line.reserve(output_size);
            engine.input_copy.reserve(output_size);
        }
        engine.input_line_a.reserve(settings.ArraySize);
        engine.input_line_b.reserve(settings.ArraySize);
    } catch (const std::bad_alloc&) {
        fatal_error(
            "Could not allocate arrays for input and output lines!\n\n Try changing ArraySize "
            "and MaxLineLength lines of\n [General] section of ZOBRIK.INI.",
            "", false);
        end_run(kExitNoMemory);
    }
}

std::string& first_input_array() {
    return engine.input_line_a;
}

void trim_line(std::string& line, bool force_newline) {
    if (line.empty()) {
        if (force_newline) line.push_back('\n');
        return;
    }
    if (line.front() == '\r') {
        std::size_t first = line.find_first_not_of('\r');
        if (first == std::string::npos) first = line.size();
        // Copying forward is sound though the ranges overlap, because the target lies before the
        // source.
        std::copy(line.begin() + static_cast<std::ptrdiff_t>(first), line.end(), line.begin());
        line.resize(line.size() - first);
    }
    std::size_t end = line.size();
    const bool had_newline = end > 0 && line[end - 1] == '\n';
    if (had_newline) --end;
    std::size_t kept = end;
    while (kept > 0 && is_blank(line[kept - 1]))
        --kept;
    if (had_newline || force_newline) {
        // Under force_newline alone a tidy line must still go on to receive its newline.
        if (kept == end && had_newline) return;  // already tidy
        line.resize(kept);
        line.push_back('\n');
    } else {
        line.resize(kept);
    }
}

// The newline is counted as one column and taken off again: "ab\tc\n" goes 2, 8, 9, 10 and gives
// 9.
bool measure_line(const std::string& line, uint16_t& width) {
    // Widths are 16-bit and wrap as such.
    const uint16_t columns = static_cast<uint16_t>(display_width(line));
    if (!line.empty() && line.back() == '\n') {
        width = static_cast<uint16_t>(columns - 1);
        return true;
    }
    width = columns;
    return false;
}

bool read_input_line(TextStream& stream, std::string& array, uint16_t& width, ReadEnd& why) {
    ++line_number;
    width = 0;
    // The array holds ArraySize bytes with its terminator, so a line may
    // bring at most ArraySize - 1 characters, its newline included.
    const std::size_t limit = settings.ArraySize > 0 ? settings.ArraySize - 1u : 0u;
    const bool got = stream.get_line(array, limit);
    if (stream.failed()) report_io_error(true, stream.error_number());
    if (stream.saw_nul()) {
        // Not a text file: it is left exactly as it was.
        work_file.file_changed = false;
        why = ReadEnd::NotText;
        return false;
    }
    if (!got) {
        why = ReadEnd::EndOfFile;
        return false;
    }
    trim_line(array, false);
    if (measure_line(array, width)) return true;
    if (stream.at_end()) {
        // The width was measured without a newline, so it needs no correction.
        array.push_back('\n');  // the last line had no line end
        return true;
    }
    // The line is longer than the array.
    if (settings.count_only) {
        why = ReadEnd::SkipFile;
        return false;
    }
    // With no hook set the file is skipped, as it is for an answer that reason_for does not know.
    why = reason_for(engine_hooks.too_long_line ? engine_hooks.too_long_line() : kTooLongSkip);
    work_file.file_changed = false;
    return false;
}

void reset_reader() {
    engine.reader_started = false;
    engine.input_exhausted = false;
    engine.current_in_a = true;
    engine.lookahead_width = 0;
}

// Both results point into the engine's arrays. The next call overwrites the current line but keeps
// the look-ahead, which it then returns.
const std::string* read_line(TextStream& stream, uint16_t& width, const std::string*& next,
                             ReadEnd& why) {
    next = &kNoLine;
    if (!engine.reader_started) {
        reset_reader();
        engine.reader_started = true;
        if (!read_input_line(stream, engine.input_line_a, width, why)) {
            reset_reader();
            return nullptr;
        }
        // Kept apart from `why`, since an end of file met here only means that the current line is
        // the last.
        ReadEnd lookahead_end = ReadEnd::EndOfFile;
        if (read_input_line(stream, engine.input_line_b, engine.lookahead_width, lookahead_end)) {
            next = &engine.input_line_b;
        } else if (lookahead_end != ReadEnd::EndOfFile) {
            // The first line is not handed out when the second stops the file.
            why = lookahead_end;
            reset_reader();
            return nullptr;
        } else {
            engine.input_exhausted = true;
            engine.input_line_b.clear();
        }
        engine.current_in_a = true;
        return &engine.input_line_a;
    }

    if (engine.input_exhausted) {
        why = ReadEnd::EndOfFile;
        reset_reader();
        return nullptr;
    }
    // The look-ahead becomes the current line; the old current line's array
    // takes the new look-ahead.
    engine.current_in_a = !engine.current_in_a;
    std::string& current = engine.current_in_a ? engine.input_line_a : engine.input_line_b;
    std::string& lookahead = engine.current_in_a ? engine.input_line_b : engine.input_line_a;
    // Taken before the read below, which overwrites lookahead_width.
    width = engine.lookahead_width;
    ReadEnd lookahead_end = ReadEnd::EndOfFile;
    if (read_input_line(stream, lookahead, engine.lookahead_width, lookahead_end)) {
        next = &lookahead;
    } else if (lookahead_end != ReadEnd::EndOfFile) {
        why = lookahead_end;
        reset_reader();
        return nullptr;
    } else {
        // The last line still goes out now; the following call reports EndOfFile without touching
        // the stream.
        engine.input_exhausted = true;
        lookahead.clear();
    }
    return &current;
}

}  // namespace zobrik
