// Files of a set cleaned ahead of the run by helper threads.
//
// The run itself stays sequential: it takes the files one by one in their
// order and does with each what it does alone (the questions, the backup,
// the progress line, the record list), using a helper's result in place of
// cleaning the file itself when there is one.  A helper never renames or
// writes an original, asks nothing and shows nothing: it reads the original,
// writes its new text to a file of its own in the workspace and starts it
// on its way to the disk (the set's replacement forces it there).  Whatever a helper cannot finish plainly (a failure, a line
// too long for the arrays, an original that changed while it was read) is
// handed back as Fallback, and the run cleans that file itself.
//
// Only so many files are cleaned ahead of the one the run waits for, so that
// memory and the workspace's disk use stay bounded whatever the set.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_system.h"
#include "text/engine.h"
#include "text/engine_settings.h"
#include "text/noise_rules.h"

namespace zobrik {

// What a helper made of one file.
struct AheadResult {
    enum class Kind { Changed, Unchanged, Counted, Fallback };
    Kind kind = Kind::Fallback;
    std::string new_text;  // Changed: the new text, in the workspace
    FileStatus original;   // the original as it was read (Changed and Unchanged)
    LongLineCount count;   // Counted: the -C count of its long lines
};

// The same file, not written to between the two looks: the same device,
// inode, size and last-write time.
bool same_file(const FileStatus& a, const FileStatus& b);

// The number of helpers that ZOBRIK_JOBS asks for: `text` (the variable's
// value, or nothing when it is not set) must be a whole number from 1 to
// 1024; otherwise `usable` (the CPUs the process may use), and `warning`
// says why when the value was not taken.
unsigned workers_wanted(const std::optional<std::string>& text, unsigned usable,
                        std::string& warning);

class Workers {
  public:
    // `count` helper threads, which write their new texts into `work_dir`
    // (a directory of the run's workspace).
    Workers(unsigned count, std::string work_dir);
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;
    // Ends the set in work and joins the helpers.
    ~Workers();

    unsigned count() const { return static_cast<unsigned>(threads_.size()); }

    // A new set: the files at `paths` (absolute) are cleaned in this order
    // with these settings, or with `count_only` their long lines counted
    // (-C).  A set still in work is ended first.
    void begin_set(std::vector<std::string> paths, const EngineSettings& settings,
                   const RuleList& rules, bool count_only = false);

    // The settings the set in work is cleaned with.
    const EngineSettings& set_settings() const { return *settings_; }

    // The result of the file at `index` of the set, once a helper has it;
    // nothing when it is not there within `wait`, Fallback when it never
    // will be (taken or dropped already, no such file).  Taking a file drops
    // every file before it that was not taken.  A Changed result's new text
    // is the caller's from then on: it moves it away or has it discarded.
    std::optional<AheadResult> take(std::size_t index, std::chrono::milliseconds wait);

    // Gives a taken new text the path `to` (replacing what is there); 0 or
    // the errno.  No device error is asked about: the run cleans the file
    // itself instead.
    int move_new_text(const AheadResult& result, const std::string& to);
    // Deletes a taken new text that is not used.
    void discard(const AheadResult& result);

    // Ends the set: no more files are begun, those in the helpers' hands are
    // stopped at their next line, and every new text not taken is deleted.
    void end_set();

  private:
    enum class JobState { Waiting, Working, Done, Taken, Dropped };
    struct Job {
        std::string path;
        JobState state = JobState::Waiting;
        AheadResult result;
    };

    void work(std::stop_token stop);
    bool may_begin() const;  // under mutex_
    AheadResult clean_ahead(FileSystem& fs, const std::string& path, const std::string& out_path,
                            const EngineSettings& settings, const RuleList& rules);
    static AheadResult count_ahead(FileSystem& fs, const std::string& path,
                                   const EngineSettings& settings);
    void drop_result(Job& job);  // under mutex_

    PosixFileSystem fs_;  // the main thread's deletes; no state of its own
    std::string work_dir_;
    std::size_t window_;  // files begun ahead of the first not taken

    std::mutex mutex_;
    std::condition_variable_any wake_;  // a file may be begun, or the helpers are to end
    std::condition_variable done_;      // a file is done, or a helper went idle
    std::vector<Job> jobs_;
    std::shared_ptr<const EngineSettings> settings_;
    std::shared_ptr<const RuleList> rules_;
    bool count_only_ = false;
    std::size_t next_ = 0;        // the next file to begin
    std::size_t first_open_ = 0;  // every file before it was taken or dropped
    std::size_t working_ = 0;     // files in the helpers' hands
    uint64_t serial_ = 0;         // names the new texts
    std::atomic<bool> cancelled_{false};

    std::vector<std::jthread> threads_;  // last: they end before the rest goes
};

}  // namespace zobrik
