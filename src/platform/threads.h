// What the system says and does about threads: how many CPUs the process
// may use, and a thread that takes no signals.
#pragma once

namespace zobrik {

// The CPUs this process may run on (its affinity mask), at least 1.
unsigned usable_cpu_count();

// Blocks every signal in the calling thread, so that the process's signals
// are all delivered to the threads that wait for them as they always have
// (the run's main thread).  Called first thing by a helper thread.
void block_signals_in_this_thread();

}  // namespace zobrik
