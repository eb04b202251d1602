#include <algorithm>

#include "text/file_cleaner.h"

namespace zobrik {

namespace {

ReadEnd reason_for(TooLongAnswer answer) {
    switch (answer) {
        case TooLongAnswer::Stop:
            return ReadEnd::StopRun;
        case TooLongAnswer::Increase:
            return ReadEnd::IncreaseSize;
        case TooLongAnswer::Skip:
            break;
    }
    return ReadEnd::SkipFile;
}

}  // namespace

void trim_line(std::string& line, bool force_newline) {
    if (line.empty()) {
        if (force_newline) line.push_back('\n');
        return;
    }
    if (line.front() == '\r') {
        std::size_t first = line.find_first_not_of('\r');
        if (first == std::string::npos) first = line.size();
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
        if (kept == end && had_newline) return;  // already tidy
        line.resize(kept);
        line.push_back('\n');
    } else {
        line.resize(kept);
    }
}

bool measure_line(std::string_view line, Count16& width, TextWidths widths) {
    const Count16 columns = static_cast<Count16>(display_width(line, widths));
    if (!line.empty() && line.back() == '\n') {
        width = static_cast<Count16>(columns - 1);
        return true;
    }
    width = columns;
    return false;
}

LineReader::LineReader(TextReader& in, const EngineSettings& settings, Host* host,
                       TextWidths widths, const WidthsMeasure* measure)
    : in_(in), settings_(settings), host_(host), widths_(widths), measure_(measure) {}

bool LineReader::measure_widths(ReadEnd& why) {
    const WidthsMeasure& measure = *measure_;
    measure_ = nullptr;
    Result<TextWidths> widths = measure();
    if (!widths) {
        widths_failure_ = std::move(widths).failure();
        why = ReadEnd::Failed;
        return false;
    }
    widths_ = *widths;
    return true;
}

Failure LineReader::failure() const {
    return widths_failure_ ? *widths_failure_ : read_failure(in_.error());
}

bool LineReader::read_input_line(InputLine& line, Count16& width, ReadEnd& why) {
    return !next_input_line(line, width, why).empty();
}

std::string_view LineReader::next_input_line(InputLine& line, Count16& width, ReadEnd& why) {
    ++line_number_;
    width = 0;
    // The array holds ArraySize bytes with its terminator, so a line may
    // bring at most ArraySize - 1 characters, its newline included.
    const std::size_t limit = settings_.ArraySize > 0 ? settings_.ArraySize - 1u : 0u;
    std::size_t length = 0;
    bool tab = false;
    char* const p = in_.line_in_block(limit, length, tab);
    if (!p) return read_copied_line(line, width, why) ? line.text : std::string_view();
    if (!widths_known(why)) return {};
    // Tidied where it lies, as trim_line would: the leading CRs are passed
    // over, and the first trailing blank takes the newline.  A signature
    // separator keeps the blank that tells it from a dash.
    std::size_t first = 0;
    bool separator = false;
    if (p[0] == '\r' || p[0] == '-') {
        while (p[first] == '\r')  // the line ends in "\n"
            ++first;
        separator = std::string_view(p + first, length - first) == "-- \n";
    }
    std::size_t end = length - 1;
    if (!separator) {
        while (end > first && is_blank(p[end - 1]))
            --end;
        p[end] = '\n';
    }
    const std::string_view text(p + first, end + 1 - first);
    line.text = text;
    if (tab || widths_ == TextWidths::Columns)
        measure_line(text, width, widths_);
    else
        width = static_cast<Count16>(end - first);  // a column a byte, the newline none
    return text;
}

bool LineReader::read_copied_line(InputLine& line, Count16& width, ReadEnd& why) {
    // Reading on may read the block again, under the current line.
    if (held_) held_->keep();
    std::string& array = line.own;
    // Room for the longest line, made when the first line is copied: most
    // lines of a file are views, and a cleaner of pieces reads none itself.
    if (array.capacity() < settings_.ArraySize) array.reserve(settings_.ArraySize);
    line.text = {};
    const std::size_t limit = settings_.ArraySize > 0 ? settings_.ArraySize - 1u : 0u;
    const bool got = in_.get_line(array, limit);
    if (in_.error() != 0) {
        why = ReadEnd::Failed;
        return false;
    }
    if (in_.saw_nul()) {
        // Not a text file: it is left exactly as it was.
        why = ReadEnd::NotText;
        return false;
    }
    if (!got) {
        why = ReadEnd::EndOfFile;
        return false;
    }
    // A signature separator keeps the blank that tells it from a dash.
    bool separator = false;
    if (array.front() == '-' || array.front() == '\r') {
        const std::size_t first = array.find_first_not_of('\r');
        separator = first != std::string::npos &&
                    (array.compare(first, std::string::npos, "-- \n") == 0 ||
                     array.compare(first, std::string::npos, "-- ") == 0);
    }
    trim_line(array, false);
    if (separator) array.insert(2, 1, ' ');
    line.text = array;
    if (!widths_known(why)) return false;
    if (measure_line(array, width, widths_)) return true;
    if (in_.at_end()) {
        array.push_back('\n');  // the last line had no line end
        line.text = array;
        return true;
    }
    // The line is longer than the array.
    if (!host_) {
        why = ReadEnd::SkipFile;
        return false;
    }
    uint16_t size = settings_.ArraySize;
    why = reason_for(host_->too_long_line(size));
    if (why == ReadEnd::IncreaseSize) new_array_size_ = size;
    return false;
}

bool LineReader::read_line(std::string_view& line, Count16& width, std::string_view& next,
                           ReadEnd& why) {
    next = {};
    if (!started_) {
        started_ = true;
        if (!read_input_line(line_a_, width, why)) return false;
        ReadEnd lookahead_end = ReadEnd::EndOfFile;
        held_ = &line_a_;
        const std::string_view lookahead =
            next_input_line(line_b_, lookahead_width_, lookahead_end);
        held_ = nullptr;
        if (!lookahead.empty()) {
            next = lookahead;
        } else if (lookahead_end != ReadEnd::EndOfFile) {
            // The first line is not handed out when the second stops the file.
            why = lookahead_end;
            return false;
        } else {
            exhausted_ = true;
            line_b_.text = {};
        }
        current_in_a_ = true;
        line = line_a_.text;
        return true;
    }

    if (exhausted_) {
        why = ReadEnd::EndOfFile;
        return false;
    }
    // The look-ahead becomes the current line; the old current line's slot
    // takes the new look-ahead.
    current_in_a_ = !current_in_a_;
    InputLine& current = current_in_a_ ? line_a_ : line_b_;
    InputLine& lookahead = current_in_a_ ? line_b_ : line_a_;
    width = lookahead_width_;
    ReadEnd lookahead_end = ReadEnd::EndOfFile;
    held_ = &current;
    // The look-ahead's text as it comes back, not as stored: read again at
    // once, the stored view would wait for its store.
    const std::string_view lookahead_text =
        next_input_line(lookahead, lookahead_width_, lookahead_end);
    held_ = nullptr;
    if (!lookahead_text.empty()) {
        next = lookahead_text;
    } else if (lookahead_end != ReadEnd::EndOfFile) {
        why = lookahead_end;
        return false;
    } else {
        exhausted_ = true;
        lookahead.text = {};
    }
    line = current.text;
    return true;
}

}  // namespace zobrik
