#include "text/pieces.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/byte_scan.h"
#include "platform/threads.h"
#include "text/file_cleaner.h"

namespace zobrik {

void PieceSurvey::feed(std::string_view bytes) {
    bytes_ += bytes.size();
    if (!fits_ || bytes.empty()) return;
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    if (holds_nul_or_ctrl_z(data, data + size)) {
        fits_ = false;
        return;
    }
    const void* first = std::memchr(data, '\n', size);
    if (!first) {
        since_line_end_ += size;
        fits_ = since_line_end_ <= longest_;
        return;
    }
    std::size_t end = static_cast<std::size_t>(static_cast<const char*>(first) - data);
    if (since_line_end_ + end + 1 > longest_) {
        fits_ = false;
        return;
    }
    // From each line end, the next `longest_` bytes must hold one; the last
    // of them is where to look on from, since every line before it is
    // shorter.
    while (size - end - 1 > longest_) {
        const void* last = ::memrchr(data + end + 1, '\n', longest_);
        if (!last) {
            fits_ = false;
            return;
        }
        end = static_cast<std::size_t>(static_cast<const char*>(last) - data);
    }
    const void* last = ::memrchr(data + end, '\n', size - end);
    since_line_end_ = size - 1 - static_cast<std::size_t>(static_cast<const char*>(last) - data);
}

std::size_t longest_piece_line(const EngineSettings& settings) {
    // The arrays hold ArraySize - 1 characters with the newline; one more
    // is kept back for a CR LF pair's CR.
    return settings.ArraySize > 2 ? settings.ArraySize - 2u : 0u;
}

namespace {

// A file in memory: it reads the text it is given and keeps what a writer
// hands it.  Text read as a file is, so that its lines are views into the
// reader's block rather than copies; and a writer over a file fills lines
// in its own buffer, where a writer over a string takes each line the slow
// way.
class MemoryHandle final : public FileHandle {
  public:
    explicit MemoryHandle(std::string_view text = {}) : rest_(text) {}
    IoCount read(char* buffer, std::size_t size) override {
        const std::size_t n = std::min(size, rest_.size());
        if (n != 0) std::memcpy(buffer, rest_.data(), n);
        rest_.remove_prefix(n);
        return {n, 0};
    }
    IoCount write(const char* data, std::size_t size) override {
        bytes.append(data, size);
        return {size, 0};
    }
    int sync() override { return 0; }
    int close() override { return 0; }
    const std::string& path() const override { return name_; }

    std::string bytes;  // what was written

  private:
    std::string_view rest_;
    std::string name_;
};

// A cleaner of pieces, with the text it writes.  It reads no text of its
// own: its lines are handed to it.
struct PieceCleaner {
    PieceCleaner(const EngineSettings& settings, const RuleList& rules, TextWidths widths,
                 LineEnding line_end)
        : writer(sink), cleaner(no_input, writer, settings, rules, asks_no_one, {}, widths) {
        writer.set_line_end(line_end);
    }
    // The text written so far goes, and its room stays for the next.
    void drop_text() {
        (void)writer.flush();
        sink.bytes.clear();
    }
    // The text written since the last call.
    std::string take_text() {
        (void)writer.flush();  // a string takes every byte
        std::string text;
        text.swap(sink.bytes);
        return text;
    }

    MemoryHandle sink;
    TextWriter writer;
    TextReader no_input{std::string_view()};
    Host asks_no_one;
    FileCleaner cleaner;
};

struct Piece {
    std::string text;       // its lead-in, its own lines, and the line after them
    std::size_t own_start;  // where its own lines begin in `text`
    std::size_t own_end;    // and end
    bool first = false;     // it begins the text: no lead-in, the state is the start's
    // The helper's work.
    std::unique_ptr<PieceCleaner> cleaner;
    CarriedState at_start;  // its cleaner's state at its own first line
    std::string new_text;   // the text of its own lines
    bool changed = false;
    bool complete = false;  // every line of it was taken
    bool done = false;
};

std::size_t line_ends_in(std::string_view text) {
    std::size_t count = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    while ((p = find_byte(p, end, '\n')) != end) {
        ++count;
        ++p;
    }
    return count;
}

std::size_t lead_lines(const Piece& piece) {
    return line_ends_in(std::string_view(piece.text).substr(0, piece.own_start));
}

// The text's last line may have no line end.
std::size_t own_lines(const Piece& piece) {
    const std::string_view own =
        std::string_view(piece.text).substr(piece.own_start, piece.own_end - piece.own_start);
    return line_ends_in(own) + (!own.empty() && own.back() != '\n' ? 1 : 0);
}

// Hands a piece's lines to `cleaner`, each with the line after it: the
// lead-in's too with a `lead_in` to note the state in and whose text to
// drop, else its own only.  At its own first line the change flag is
// cleared.  False when `stop` was set or a line could not be read.
struct LeadIn {
    CarriedState* state_at_own;
    PieceCleaner* text_dropped;
};

bool take_lines(FileCleaner& cleaner, const Piece& piece, const EngineSettings& settings,
                TextWidths widths, const std::atomic<bool>& stop, const LeadIn* lead_in) {
    MemoryHandle source(piece.text);
    TextReader in(source);
    LineReader reader(in, settings, nullptr, widths);
    const std::size_t lead = lead_lines(piece);
    const std::size_t all = lead + own_lines(piece);
    for (std::size_t n = 0; n < all; ++n) {
        if (n == lead) {
            if (lead_in) {
                lead_in->text_dropped->drop_text();
                *lead_in->state_at_own = cleaner.carried();
            }
            cleaner.set_file_changed(false);
        }
        if ((n & 1023) == 0 && stop.load(std::memory_order_relaxed)) return false;
        std::string_view line, next;
        Count16 width = 0;
        ReadEnd why = ReadEnd::EndOfFile;
        if (!reader.read_line(line, width, next, why)) return false;
        if (n >= lead || lead_in) cleaner.take_line(line, width, next);
    }
    return true;
}

// The start of the line after the one at `p`, or end.
const char* after_line_end(const char* p, const char* end) {
    const char* const line_end = find_byte(p, end, '\n');
    return line_end == end ? end : line_end + 1;
}

// Where the first line after an empty line (LF or CR LF) begins in
// [from, limit), or npos.  Line by line: a paragraph is a few lines long.
std::size_t after_blank_line(std::string_view text, std::size_t from, std::size_t limit) {
    const char* const begin = text.data();
    const char* const end = begin + std::min(limit, text.size());
    // The first line that begins at or after `from`.
    const char* line = begin + from;
    if (from > 0 && line[-1] != '\n') line = after_line_end(line, end);
    while (line < end) {
        const char* after = nullptr;
        if (*line == '\n') after = line + 1;
        if (line + 1 < end && line[0] == '\r' && line[1] == '\n') after = line + 2;
        if (after) return after < end ? static_cast<std::size_t>(after - begin) : text.npos;
        line = after_line_end(line, end);
    }
    return std::string_view::npos;
}

class PieceRun {
  public:
    PieceRun(FileHandle& in, TextWriter& out, const EngineSettings& settings,
             const RuleList& rules, Host& host, TextWidths widths, unsigned helpers,
             PieceSizes sizes)
        : in_(in),
          out_(out),
          settings_(settings),
          rules_(rules),
          host_(host),
          widths_(widths),
          helper_count_(std::max(1u, helpers)),
          sizes_(sizes) {}
    PieceRun(const PieceRun&) = delete;
    PieceRun& operator=(const PieceRun&) = delete;
    ~PieceRun() { stop_helpers(); }

    Result<CleanReport> run();
    PieceCounts counts() const { return counts_; }

  private:
    Status read_more();
    Status cut_piece();
    void clean_piece(Piece& piece);
    void help();
    void stop_helpers();
    std::size_t pieces_waiting();

    FileHandle& in_;
    TextWriter& out_;
    const EngineSettings& settings_;
    const RuleList& rules_;
    Host& host_;
    TextWidths widths_;
    unsigned helper_count_;
    PieceSizes sizes_;
    LineEnding line_end_ = LineEnding::Lf;

    // Bytes read and not yet cut off, from a line start on; the next piece's
    // own lines begin at `next_own_` in it.
    std::string data_;
    std::size_t next_own_ = 0;
    bool read_all_ = false;
    bool cut_any_ = false;
    bool cut_all_ = false;

    std::mutex mutex_;
    std::condition_variable work_ready_;  // a piece to clean, or the end
    std::condition_variable piece_done_;
    std::deque<std::unique_ptr<Piece>> pieces_;  // in text order, from the next to write
    std::size_t handed_out_ = 0;                 // of pieces_, those taken by helpers
    std::atomic<bool> stop_{false};
    std::vector<std::jthread> helpers_;
    PieceCounts counts_;
};

Status PieceRun::read_more() {
    const std::size_t had = data_.size();
    data_.resize(had + sizes_.piece);
    const IoCount got = in_.read(data_.data() + had, sizes_.piece);
    data_.resize(had + (got.error == 0 ? got.bytes : 0));
    if (got.error != 0) return read_failure(got.error);
    if (got.bytes == 0) read_all_ = true;
    return {};
}

Status PieceRun::cut_piece() {
    for (;;) {
        // Two pieces' worth ahead, so that the cut and the line after it
        // are found in what was read.
        while (!read_all_ && data_.size() - next_own_ < 2 * sizes_.piece)
            if (Status read = read_more(); !read) return read;
        const std::string_view data(data_);
        const std::size_t target = next_own_ + sizes_.piece;
        // Its own lines end after a blank line past its size, else at the
        // first line start past it; the last piece takes what is left.
        std::size_t own_end = data.size();
        if (!read_all_ || target + sizes_.piece / 2 < data.size()) {
            own_end = after_blank_line(data, target, target + sizes_.piece / 2);
            if (own_end == std::string_view::npos) {
                const std::size_t line_end = data.find('\n', target);
                own_end = line_end == std::string_view::npos ? data.size() : line_end + 1;
            }
        }
        // The line after them, for the look-ahead of their last line.
        std::size_t text_end = own_end;
        if (own_end < data.size()) {
            const std::size_t line_end = data.find('\n', own_end);
            text_end = line_end == std::string_view::npos ? data.size() : line_end + 1;
        }
        if (!read_all_ && (own_end == data.size() || text_end == data.size())) {
            // Not found in what was read (lines are shorter than that).
            if (Status read = read_more(); !read) return read;
            continue;
        }
        // The lead-in begins after a blank line some way before the piece,
        // else at the line start before that place.
        std::size_t lead_start = next_own_;
        if (cut_any_) {
            const std::size_t from = next_own_ > sizes_.lead_in ? next_own_ - sizes_.lead_in : 0;
            lead_start = after_blank_line(data, from, next_own_);
            if (lead_start == std::string_view::npos) {
                const std::size_t line_end = from > 0 ? data.rfind('\n', from - 1) : data.npos;
                lead_start = line_end == std::string_view::npos ? 0 : line_end + 1;
            }
        }
        auto piece = std::make_unique<Piece>();
        piece->first = !cut_any_;
        piece->text.assign(data.substr(lead_start, text_end - lead_start));
        piece->own_start = next_own_ - lead_start;
        piece->own_end = own_end - lead_start;
        cut_any_ = true;
        cut_all_ = read_all_ && own_end == data.size();
        // What a later lead-in may reach back to stays, from a line start.
        std::size_t keep = own_end > sizes_.lead_in ? own_end - sizes_.lead_in : 0;
        if (keep > 0) {
            const std::size_t line_end = data.rfind('\n', keep - 1);
            keep = line_end == std::string_view::npos ? 0 : line_end + 1;
        }
        // The bytes before go when they are half of what is held, not at
        // every cut: the rest moves down less often.
        if (keep > data_.size() / 2) {
            data_.erase(0, keep);
            next_own_ = own_end - keep;
        } else {
            next_own_ = own_end;
        }
        {
            std::lock_guard lock(mutex_);
            pieces_.push_back(std::move(piece));
        }
        work_ready_.notify_one();
        return {};
    }
}

void PieceRun::clean_piece(Piece& piece) {
    piece.cleaner = std::make_unique<PieceCleaner>(settings_, rules_, widths_, line_end_);
    // Room for a text a little longer than the old one, so that it is not
    // made twice as big as it needs by growing.
    piece.cleaner->sink.bytes.reserve(piece.text.size() + piece.text.size() / 8);
    const LeadIn lead_in{&piece.at_start, piece.cleaner.get()};
    piece.complete = take_lines(piece.cleaner->cleaner, piece, settings_, widths_, stop_, &lead_in);
    piece.new_text = piece.cleaner->take_text();
    piece.changed = piece.cleaner->cleaner.file_changed();
}

void PieceRun::help() {
    block_signals_in_this_thread();
    for (;;) {
        Piece* piece = nullptr;
        {
            std::unique_lock lock(mutex_);
            work_ready_.wait(lock, [this] { return stop_ || handed_out_ < pieces_.size(); });
            if (stop_) return;
            piece = pieces_[handed_out_++].get();
        }
        clean_piece(*piece);
        {
            std::lock_guard lock(mutex_);
            piece->done = true;
        }
        piece_done_.notify_all();
    }
}

void PieceRun::stop_helpers() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    work_ready_.notify_all();
    helpers_.clear();  // joins them
}

std::size_t PieceRun::pieces_waiting() {
    std::lock_guard lock(mutex_);
    return pieces_.size();
}

Result<CleanReport> PieceRun::run() {
    // The new text keeps the line end of the old one's first line.
    while (!read_all_ && data_.find('\n') == std::string::npos)
        if (Status read = read_more(); !read) return std::move(read).failure();
    const std::size_t first_end = data_.find('\n');
    if (first_end != std::string::npos && first_end > 0 && data_[first_end - 1] == '\r')
        line_end_ = LineEnding::CrLf;
    out_.set_line_end(line_end_);
    for (unsigned i = 0; i < helper_count_; ++i)
        helpers_.emplace_back([this] { help(); });

    // The cleaner whose state is the whole text's after the pieces written.
    std::unique_ptr<PieceCleaner> holder;
    bool changed = false;
    bool finish_asked = false;
    const std::atomic<bool> never{false};
    for (;;) {
        // A piece for every helper and two more, so that none waits for
        // the cut while the next text is written; no more, so that the
        // memory stays a piece's few times per helper.
        while (!cut_all_ && pieces_waiting() < helper_count_ + 2)
            if (Status cut = cut_piece(); !cut) return std::move(cut).failure();
        if (pieces_waiting() == 0) break;
        Piece* const piece = pieces_.front().get();
        for (;;) {
            const PollAnswer answer = host_.poll_now();
            if (answer == PollAnswer::StopNow) return CleanReport{Outcome::StopNow, false, 0};
            if (answer == PollAnswer::SkipFile) return CleanReport{Outcome::Abandoned, false, 0};
            if (answer == PollAnswer::FinishAndStop) finish_asked = true;
            std::unique_lock lock(mutex_);
            if (piece_done_.wait_for(lock, std::chrono::milliseconds(4),
                                     [piece] { return piece->done; }))
                break;
        }
        std::string text;
        if (piece->complete && (piece->first || holder->cleaner.carried() == piece->at_start)) {
            text = std::move(piece->new_text);
            changed = changed || piece->changed;
            holder = std::move(piece->cleaner);
            ++counts_.taken;
        } else {
            // Its cleaner came to it in another state (or was stopped): the
            // one that has the right state cleans it again.  Lines the survey
            // let through are always read.
            if (!holder || !take_lines(holder->cleaner, *piece, settings_, widths_, never, nullptr))
                return read_failure(static_cast<int>(std::errc::io_error));
            text = holder->take_text();
            changed = changed || holder->cleaner.file_changed();
            ++counts_.cleaned_again;
        }
        {
            std::lock_guard lock(mutex_);
            pieces_.pop_front();
            --handed_out_;
        }
        if (!out_.write_bytes(text)) return write_failure(out_.error());
    }
    stop_helpers();
    if (!holder) return CleanReport{finish_asked ? Outcome::StopAfterFile : Outcome::Unchanged,
                                    false, 0};
    holder->cleaner.set_file_changed(false);
    holder->cleaner.end_text();
    changed = changed || holder->cleaner.file_changed();
    if (!out_.write_bytes(holder->take_text())) return write_failure(out_.error());
    if (finish_asked) return CleanReport{Outcome::StopAfterFile, changed, 0};
    return CleanReport{changed ? Outcome::Changed : Outcome::Unchanged, changed, 0};
}

}  // namespace

Result<CleanReport> clean_in_pieces(FileHandle& in, TextWriter& out,
                                    const EngineSettings& engine_settings, const RuleList& rules,
                                    Host& host, TextWidths widths, unsigned helpers,
                                    PieceSizes sizes, PieceCounts* counts) {
    PieceRun run(in, out, engine_settings, rules, host, widths, helpers, sizes);
    Result<CleanReport> report = run.run();
    if (counts) *counts = run.counts();
    return report;
}

Result<CleanReport> clean_in_pieces(std::string_view text, TextWriter& out,
                                    const EngineSettings& engine_settings, const RuleList& rules,
                                    Host& host, TextWidths widths, unsigned helpers) {
    MemoryHandle source(text);
    return clean_in_pieces(source, out, engine_settings, rules, host, widths, helpers);
}

}  // namespace zobrik
