/*
 * Finds how many CPUs the process may use and masks signals for a calling thread.
 */
#include "platform/threads.h"

#include <pthread.h>
#include <sched.h>
#include <signal.h>

#include <thread>

namespace zobrik {

unsigned usable_cpu_count() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return static_cast<unsigned>(count);
    }
    // Reached when the affinity call fails; hardware_concurrency may return 0 for unknown, which
    // becomes 1.
    const unsigned known = std::thread::hardware_concurrency();
    return known > 0 ? known : 1;
}

void block_signals_in_this_thread() {
    sigset_t all;
    sigfillset(&all);
    ::pthread_sigmask(SIG_BLOCK, &all, nullptr);
}

}  // namespace zobrik
