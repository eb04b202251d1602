/*
 * Runs a caller's force function on one worker thread whenever asked. request sets a flag under
 * the mutex and wakes the worker; finish stops and joins it, then reads the error without locking.
 */
#include "platform/background_sync.h"

#include <errno.h>

#include "platform/threads.h"

namespace zobrik {

BackgroundSync::BackgroundSync(std::function<int()> force)
    : force_(std::move(force)), thread_([this](std::stop_token stop) { run(stop); }) {}

void BackgroundSync::request() {
    {
        const std::lock_guard lock(mutex_);
        wanted_ = true;
    }
    wake_.notify_one();
}

int BackgroundSync::finish() {
    thread_.request_stop();
    if (thread_.joinable()) thread_.join();
    return error_;
}

void BackgroundSync::run(std::stop_token stop) {
    block_signals_in_this_thread();
    std::unique_lock lock(mutex_);
    // A force asked for before the stop is still made.
    while (wake_.wait(lock, stop, [this] { return wanted_; })) {
        // Cleared before unlocking, so a request made during the force brings another round;
        // several waiting requests share one.
        wanted_ = false;
        lock.unlock();
        int error = 0;
        do {
            error = force_();
        } while (error == EINTR);
        lock.lock();
        if (error_ == 0 && error != EINVAL && error != EROFS) error_ = error;
    }
}

}  // namespace zobrik
