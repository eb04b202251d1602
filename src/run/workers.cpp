#include "run/workers.h"

#include <charconv>
#include <utility>

#include "files/directories.h"
#include "platform/threads.h"
#include "text/engine.h"
#include "text/text_io.h"
#include "text/text_widths.h"

namespace zobrik {

namespace {

constexpr unsigned kMostWorkers = 1024;
// Files begun ahead of the one the run waits for, per helper.
constexpr std::size_t kFilesAheadPerWorker = 2;

// The engine's questions, as a helper answers them: it goes on until the run
// ends the set, and stops at a line too long for the arrays, which only the
// run may ask about (a file stopped is handed back to the run).
class AheadHost final : public Host {
  public:
    explicit AheadHost(const std::atomic<bool>& cancelled) : cancelled_(cancelled) {}
    PollAnswer poll() override {
        return cancelled_.load(std::memory_order_relaxed) ? PollAnswer::StopNow : PollAnswer::GoOn;
    }
    TooLongAnswer too_long_line(uint16_t&) override { return TooLongAnswer::Stop; }

  private:
    const std::atomic<bool>& cancelled_;
};

}  // namespace

bool same_file(const FileStatus& a, const FileStatus& b) {
    return a.kind == b.kind && a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.modified.seconds == b.modified.seconds &&
           a.modified.nanoseconds == b.modified.nanoseconds;
}

unsigned workers_wanted(const std::optional<std::string>& text, unsigned usable,
                        std::string& warning) {
    warning.clear();
    if (usable == 0) usable = 1;
    if (!text) return usable;
    unsigned value = 0;
    const char* first = text->data();
    const char* last = first + text->size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (text->empty() || error != std::errc() || end != last || value < 1 || value > kMostWorkers) {
        warning = "ZOBRIK_JOBS=" + *text + " is not a number of workers from 1 to " +
                  std::to_string(kMostWorkers) + "; " + std::to_string(usable) + " are used";
        return usable;
    }
    return value;
}

Workers::Workers(unsigned count, std::string work_dir)
    : fs_(failing_device_policy()),
      work_dir_(std::move(work_dir)),
      window_(kFilesAheadPerWorker * (count == 0 ? 1 : count)) {
    for (unsigned i = 0; i < (count == 0 ? 1 : count); ++i)
        threads_.emplace_back([this](std::stop_token stop) { work(stop); });
}

Workers::~Workers() {
    end_set();
    for (std::jthread& thread : threads_)
        thread.request_stop();
    wake_.notify_all();
    threads_.clear();  // joins
}

void Workers::begin_set(std::vector<std::string> paths, const EngineSettings& settings,
                        const RuleList& rules, bool count_only) {
    end_set();
    std::lock_guard lock(mutex_);
    count_only_ = count_only;
    settings_ = std::make_shared<const EngineSettings>(settings);
    rules_ = std::make_shared<const RuleList>(rules);
    jobs_.clear();
    jobs_.reserve(paths.size());
    for (std::string& path : paths)
        jobs_.push_back({std::move(path), JobState::Waiting, {}});
    next_ = 0;
    first_open_ = 0;
    wake_.notify_all();
}

bool Workers::may_begin() const {
    return !cancelled_.load(std::memory_order_relaxed) && next_ < jobs_.size() &&
           next_ < first_open_ + window_;
}

void Workers::drop_result(Job& job) {
    if (job.state == JobState::Done && job.result.kind == AheadResult::Kind::Changed)
        fs_.delete_file(job.result.new_text);
    if (job.state != JobState::Working) job.result = {};
    job.state = JobState::Dropped;
}

std::optional<AheadResult> Workers::take(std::size_t index, std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    if (index >= jobs_.size()) return AheadResult{};
    // Files passed over free their places ahead; waking every helper for
    // each file taken would have them fight for the lock over small files.
    if (first_open_ < index) {
        for (; first_open_ < index; ++first_open_)
            if (jobs_[first_open_].state != JobState::Taken) drop_result(jobs_[first_open_]);
        wake_.notify_all();
    }
    Job& job = jobs_[index];
    if (job.state == JobState::Taken || job.state == JobState::Dropped) return AheadResult{};
    if (!done_.wait_for(lock, wait, [&job] { return job.state == JobState::Done; }))
        return std::nullopt;
    job.state = JobState::Taken;
    first_open_ = index + 1;
    wake_.notify_one();  // one place more ahead: one helper may begin a file
    return std::exchange(job.result, {});
}

int Workers::move_new_text(const AheadResult& result, const std::string& to) {
    return fs_.rename_file(result.new_text, to);
}

void Workers::discard(const AheadResult& result) {
    if (result.kind == AheadResult::Kind::Changed) fs_.delete_file(result.new_text);
}

void Workers::end_set() {
    std::unique_lock lock(mutex_);
    cancelled_.store(true, std::memory_order_relaxed);
    done_.wait(lock, [this] { return working_ == 0; });
    for (Job& job : jobs_)
        if (job.state != JobState::Taken) drop_result(job);
    jobs_.clear();
    next_ = 0;
    first_open_ = 0;
    cancelled_.store(false, std::memory_order_relaxed);
}

void Workers::work(std::stop_token stop) {
    // The process's signals go to the run's own thread, as they always have.
    block_signals_in_this_thread();
    PosixFileSystem fs(failing_device_policy());
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, stop, [this] { return may_begin(); });
        if (stop.stop_requested()) return;
        const std::size_t index = next_++;
        jobs_[index].state = JobState::Working;
        ++working_;
        const std::string path = jobs_[index].path;
        const std::string out_path = join_path(work_dir_, "ahead." + std::to_string(++serial_));
        const std::shared_ptr<const EngineSettings> settings = settings_;
        const std::shared_ptr<const RuleList> rules = rules_;
        const bool count_only = count_only_;
        lock.unlock();
        AheadResult result = count_only ? count_ahead(fs, path, *settings)
                                        : clean_ahead(fs, path, out_path, *settings, *rules);
        lock.lock();
        --working_;
        // The set cannot change while a file is in a helper's hands: end_set
        // waits for them, so the job is still this file's.
        Job& job = jobs_[index];
        if (job.state == JobState::Dropped || cancelled_.load(std::memory_order_relaxed)) {
            if (result.kind == AheadResult::Kind::Changed) fs.delete_file(result.new_text);
            job.state = JobState::Dropped;
        } else {
            job.result = std::move(result);
            job.state = JobState::Done;
        }
        done_.notify_all();
    }
}

AheadResult Workers::count_ahead(FileSystem& fs, const std::string& path,
                                 const EngineSettings& settings) {
    AheadResult result;
    int error = 0;
    const std::unique_ptr<FileHandle> input = fs.open_read(path, error);
    if (!input) return result;
    // Measured as the run itself measures it: from a second handle read
    // once through, once the text holds a byte past ASCII.
    TextReader reader(*input);
    const Result<LongLineCount> count =
        count_long_lines(reader, settings, file_widths_measure(fs, path));
    (void)input->close();
    if (!count) return result;
    result.kind = AheadResult::Kind::Counted;
    result.count = *count;
    return result;
}

AheadResult Workers::clean_ahead(FileSystem& fs, const std::string& path,
                                 const std::string& out_path, const EngineSettings& settings,
                                 const RuleList& rules) {
    AheadResult result;
    FileStatus before;
    if (fs.file_status(path, before) != 0 || before.kind != PathKind::RegularFile) return result;
    int error = 0;
    const std::unique_ptr<FileHandle> input = fs.open_read(path, error);
    if (!input) return result;
    std::unique_ptr<FileHandle> output = fs.open_write(out_path, 0600, error);
    if (!output) return result;

    TextReader reader(*input);
    TextWriter writer(*output);
    AheadHost host(cancelled_);
    const Result<CleanReport> report =
        clean(reader, writer, settings, rules, host, file_widths_measure(fs, path));
    (void)input->close();
    const bool plain =
        report && (report->outcome == Outcome::Changed || report->outcome == Outcome::Unchanged ||
                   report->outcome == Outcome::NotText);
    const bool changed = plain && report->file_changed;
    if (changed) {
        // On its way to the disk; the run forces it there with the rest of
        // the set before it takes the original's place.
        error = writer.flush();
        if (error == 0) output->start_writeback();
    }
    const int close_error = output->close();
    if (error == 0) error = close_error;

    // What was read is the original only if nothing wrote to it meanwhile.
    FileStatus after;
    const bool unchanged_since = fs.file_status(path, after) == 0 && same_file(before, after);
    if (!plain || error != 0 || !unchanged_since || !changed) fs.delete_file(out_path);
    if (!plain || error != 0 || !unchanged_since) return result;
    result.kind = changed ? AheadResult::Kind::Changed : AheadResult::Kind::Unchanged;
    result.original = before;
    if (changed) result.new_text = out_path;
    return result;
}

}  // namespace zobrik
