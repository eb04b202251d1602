// The engine's work on one file: an object made fresh for every file, so
// that nothing of one file (a quote leader, an open paragraph line, the
// reader's look-ahead) can reach the next.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/blank_edges.h"
#include "platform/short_copy.h"
#include "text/engine.h"
#include "text/engine_state.h"
#include "text/fill.h"
#include "text/line_kind.h"
#include "text/text_widths.h"

namespace zobrik {

// Why the reader has no line to give.
enum class ReadEnd { EndOfFile, StopRun, SkipFile, IncreaseSize, NotText, Failed };

// Tidies a line in place: leading carriage returns and trailing spaces and
// tabs go; the final newline stays, and is added when force_newline is set.
void trim_line(std::string& line, bool force_newline);

// The line's width in columns (a tab advances to the next multiple of 8, the
// newline counts nothing); true when the line ends with a newline.
bool measure_line(std::string_view line, Count16& width, TextWidths widths = TextWidths::Bytes);

// One line from the reader: where it can be, a view into the reader's block,
// tidied there; else (a memory source, a line across blocks, the last line
// without its end, a line cut at the limit) a copy in `own`.
struct InputLine {
    std::string_view text;
    std::string own;

    bool in_own() const { return text.data() == own.data(); }
    // Copies a line that lies in the reader's block into `own`, before the
    // block is read again.
    void keep() {
        if (in_own()) return;
        own.assign(text);
        text = own;
    }
};

// Hands out one tidied line at a time together with the line that follows.
class LineReader {
  public:
    // Without a host (the -C count) a line too long for the arrays ends the
    // file as SkipFile without a question.  `measure`, when given, tells the
    // widths of a text read as bytes so far once it holds a byte past ASCII
    // (WidthsMeasure).
    LineReader(TextReader& in, const EngineSettings& engine_settings, Host* host,
               TextWidths widths = TextWidths::Bytes, const WidthsMeasure* measure = nullptr);

    // Reads one physical line into `line`, tidied (always ending in "\n"),
    // with its width.  False when there is no line: at the end, at a line
    // too long for the arrays (`why` then holds the answer to the Too Long
    // Line question), at a NUL byte (NotText), or on a read error (Failed).
    // A line read earlier lasts only until the reader's block is read again,
    // except the current line of read_line.
    bool read_input_line(InputLine& line, Count16& width, ReadEnd& why);

    // The current line (false, with the reason in `why`, when there is
    // none), its width, and the look-ahead in `next` (empty after the last
    // line); both last until the next call.  The two input lines swap on
    // every call.
    bool read_line(std::string_view& line, Count16& width, std::string_view& next, ReadEnd& why);

    // Physical lines asked for so far.
    // Lines are counted without limit (a file may hold more than 65535).
    uint64_t line_number() const { return line_number_; }
    // How the lines are measured: as given, or as measured once needed.
    TextWidths widths() const { return widths_; }
    // With Failed: why (a read error, or the measurement's failure).
    Failure failure() const;
    // With IncreaseSize: the size the host gave.
    uint16_t new_array_size() const { return new_array_size_; }
    TextReader& input() { return in_; }
    InputLine& first_line() { return line_a_; }

  private:
    // read_input_line giving the line's text, or an empty view for none
    // (a line always ends in its "\n").
    std::string_view next_input_line(InputLine& line, Count16& width, ReadEnd& why);
    bool read_copied_line(InputLine& line, Count16& width, ReadEnd& why);
    // False, with `why` Failed, when the text had to be measured now and
    // could not be.
    bool widths_known(ReadEnd& why) {
        return !measure_ || !in_.saw_high_byte() || measure_widths(why);
    }
    bool measure_widths(ReadEnd& why);

    TextReader& in_;
    const EngineSettings& settings_;
    Host* host_;
    TextWidths widths_;
    const WidthsMeasure* measure_;  // until the text has been measured
    std::optional<Failure> widths_failure_;
    InputLine line_a_;
    InputLine line_b_;
    // The current line while the look-ahead is read: it is moved out of the
    // block before the block is read again.
    InputLine* held_ = nullptr;
    uint64_t line_number_ = 0;
    uint16_t new_array_size_ = 0;
    bool started_ = false;    // the next call is not the first of the file
    bool exhausted_ = false;  // the look-ahead has found the end of the file
    bool current_in_a_ = true;
    Count16 lookahead_width_ = 0;
};

// What the paragraph assembly carries from one line to the next.
struct ParagraphState {
    LineKind previous_kind = kParagraphStart;  // kind of the last line handed to process_line
    std::string leader_text;        // begins every continuation line of the paragraph (<= 49)
    int16_t title_block_count = 0;  // position within a Title/Keywords header
    bool as_it_stands = false;      // the last line classified is never joined nor filled
    bool named = false;             // the last line began with a field name or a speaker

    bool operator==(const ParagraphState&) const = default;
};

// Runs of plain words are filled in one step unless a test compares that
// with the word-by-word filling.
struct CleanerTuning {
    bool fill_in_runs = true;
};

// The output line being filled: the few string operations the filling
// uses, with the words of the input line copied in sixteen-byte blocks
// (a call of memcpy for each short word costs more than its bytes) into
// room kept past the line's end.
class OutputLine {
  public:
    static constexpr std::size_t kSlack = kCopySlack;

    // Room from the start, so that the data is never null.
    OutputLine() { grow(0); }

    const char* data() const { return data_.get(); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    char front() const { return data_[0]; }
    char back() const { return data_[size_ - 1]; }
    char operator[](std::size_t i) const { return data_[i]; }
    operator std::string_view() const { return {data_.get(), size_}; }

    void clear() { size_ = 0; }
    void shrink(std::size_t size) { size_ = size; }
    void push_back(char c) {
        if (size_ == capacity_) grow(1);
        data_[size_++] = c;
    }
    void append(std::string_view piece) {
        if (piece.size() > capacity_ - size_) grow(piece.size());
        if (!piece.empty()) std::memcpy(data_.get() + size_, piece.data(), piece.size());
        size_ += piece.size();
    }
    // As append, for a piece of a text that can be read up to `readable_end`.
    void append_from(std::string_view piece, const char* readable_end) {
        if (piece.size() > capacity_ - size_) grow(piece.size());
        copy_into_room(data_.get() + size_, piece.data(), piece.size(), readable_end);
        size_ += piece.size();
    }
    void assign(std::string_view text) {
        size_ = 0;
        append(text);
    }
    void assign(std::size_t count, char c) {
        size_ = 0;
        if (count > capacity_) grow(count);
        std::memset(data_.get(), c, count);
        size_ = count;
    }

  private:
    void grow(std::size_t more) {
        std::size_t capacity = capacity_ * 2 + 128;
        if (capacity < size_ + more) capacity = size_ + more;
        std::unique_ptr<char[]> data(new char[capacity + kSlack]);
        if (size_ != 0) std::memcpy(data.get(), data_.get(), size_);
        data_ = std::move(data);
        capacity_ = capacity;
    }

    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;  // bytes of data_ less the slack
};

// All that the cleaning of one line hands on to the next: two cleaners
// with the same carried state make the same text of the same lines.
struct CarriedState {
    ParagraphState paragraph;
    std::string open_line;  // the output line being filled
    std::string paragraph_line;
    bool join_pending = false;
    Count16 pending_blanks = 0;
    bool paragraph_open = false;
    Count16 lines_to_drop = 0;

    bool operator==(const CarriedState&) const = default;
};

class FileCleaner {
  public:
    // The text is measured as `widths` says, or, given `measure`, as that
    // tells once needed (WidthsMeasure).
    FileCleaner(TextReader& in, TextWriter& out, const EngineSettings& engine_settings,
                const RuleList& rules, Host& host, CleanerTuning tuning = {},
                TextWidths widths = TextWidths::Bytes, const WidthsMeasure* measure = nullptr);
    FileCleaner(const FileCleaner&) = delete;
    FileCleaner& operator=(const FileCleaner&) = delete;

    // Cleans the whole input into the output.
    Result<CleanReport> clean_file();
    // The same a line at a time, for a text read elsewhere: one line
    // (tidied, ending in "\n"), its width and the line after it ("" after
    // the last); then the end of the text.  Nothing is polled or asked.
    void take_line(std::string_view line, Count16 width, std::string_view next);
    void end_text();
    CarriedState carried() const {
        return CarriedState{paragraph_,     std::string(output_line_), paragraph_line_,
                            join_pending_,  pending_blanks_,           paragraph_open_,
                            lines_to_drop_};
    }

    // The stages, for their own tests.
    LineKind classify_line(std::string_view line, Count16 width, bool blanks_pending,
                           std::string_view next, bool& forced_break);
    // Adds blanks between the words of a full line (ending in "\n") until it
    // is MaxLineLength characters long; gaps after a sentence end get theirs
    // first.
    void justify_line(std::string& line, LineKind kind);
    // The same for the line `body`, without its line end, written at `out`,
    // which has room for body.size() + MaxLineLength + kCopySlack bytes; the
    // line's bytes can be read up to `readable_end`.  The size written, or
    // kNotJustified when the line stays as it is.
    std::size_t justify_into(std::string_view body, LineKind kind, const char* readable_end,
                             char* out);
    static constexpr std::size_t kNotJustified = ~std::size_t{0};
    ParagraphState& paragraph() { return paragraph_; }
    bool file_changed() const { return file_changed_; }
    void set_file_changed(bool changed) { file_changed_ = changed; }

  private:
    // Paragraph assembly (paragraphs.cpp).
    void process_line(std::string_view line, Count16 width, std::string_view next);
    void emit_blank_lines(bool with_leader);  // the pending blank lines, up to the most allowed
    void set_title_leader(std::string_view line);
    // Classification (classify.cpp).
    void set_leader(std::string_view text);
    // Filling (fill.cpp).
    void fill_paragraph(std::string_view line, std::size_t start_offset, LineKind kind);
    template <bool kColumns>
    void fill_paragraph_in(std::string_view line, std::size_t start_offset, LineKind kind);
    // Output (output.cpp).
    void flush_paragraph(bool justify, LineKind kind);
    // The same for an open line known to hold more than its leader.
    void write_filled_line(bool justify, LineKind kind);
    void write_output_line(std::string& line, bool justify, LineKind kind);
    void write_line_as_it_stands(std::string_view line);

    LineReader reader_;
    TextWriter& out_;
    const EngineSettings& settings_;
    const RuleList& rules_;
    Host& host_;
    CleanerTuning tuning_;
    TextWidths widths_;
    SentenceEnds sentence_ends_;
    // The first characters of the ParLeaders: a line whose text begins with
    // none of them is no quoted line, whatever the list holds.
    std::bitset<256> leader_first_bytes_;

    ParagraphState paragraph_;
    // The start of a paragraph's first line, kept from the input line; the
    // filling takes it up into output_line_.  Also the work copy of a line
    // that is written the slow way.
    std::string paragraph_line_;
    OutputLine output_line_;      // the output line being assembled
    std::string input_copy_;      // the input line being joined, for the change check
    std::string justify_buffer_;  // work copy for right justification
    BlankEdges justify_edges_;    // the runs of blanks of the line being justified
    bool file_changed_ = false;
    bool join_pending_ = false;  // the open line ends in a word broken at its hyphen
    // Between lines: the blank lines not yet written, whether a paragraph is
    // being filled, and the lines a noise rule still drops.
    Count16 pending_blanks_ = 0;
    bool paragraph_open_ = false;
    Count16 lines_to_drop_ = 0;
};

}  // namespace zobrik
