// Forcing a big new file to the disk in one go at its end waits long (on
// ext4, 80 ms for 50 MB whose data had all been written already): the wait
// is for the file's block allocation, which grows with the file.  A thread
// of the file's own forces what has been written so far at every step, so
// that most of that wait passes while the rest is made, and the last sync
// finds little to do.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace zobrik {

class BackgroundSync {
  public:
    // `force` forces the file to the disk and returns 0 or the errno.
    explicit BackgroundSync(std::function<int()> force);
    ~BackgroundSync() { (void)finish(); }
    BackgroundSync(const BackgroundSync&) = delete;
    BackgroundSync& operator=(const BackgroundSync&) = delete;

    // Asks for everything written so far to be forced; does not wait.
    void request();

    // Waits until no force is under way or asked for; then 0 or the first
    // error.  The error is kept for the file's close: the system reports a
    // write-back error once per file, so a later sync would never see it.
    // Pipes and read-only file systems have nothing to force and no error.
    int finish();

  private:
    void run(std::stop_token stop);

    const std::function<int()> force_;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    bool wanted_ = false;
    int error_ = 0;
    std::jthread thread_;  // last: it starts once everything it uses is made
};

}  // namespace zobrik
