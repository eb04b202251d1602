#include "platform/background_sync.h"

#include <gtest/gtest.h>

#include <errno.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace zobrik {
namespace {

using namespace std::chrono_literals;

// The file's descriptor is closed right after finish(): a force still
// under way then must have ended.
TEST(BackgroundSync, FinishWaitsForTheForceUnderWay) {
    std::atomic<bool> started = false, ended = false;
    BackgroundSync sync([&] {
        started = true;
        std::this_thread::sleep_for(50ms);
        ended = true;
        return 0;
    });
    sync.request();
    while (!started)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(sync.finish(), 0);
    EXPECT_TRUE(ended);
}

// What the forces of each request return, and what finish() reports.
struct ErrorCase {
    const char* name;
    std::vector<std::vector<int>> requests;  // one force a value (EINTR is made again)
    int reported;
};

const ErrorCase kErrorCases[] = {
    {"all made", {{0}, {0}}, 0},
    {"the first error is kept", {{EIO}, {ENOSPC}, {0}}, EIO},
    {"a later error is kept", {{0}, {ENOSPC}}, ENOSPC},
    {"an interrupted force is made again", {{EINTR, EINTR, 0}}, 0},
    {"a pipe has nothing to force", {{EINVAL}}, 0},
    {"nor has a read-only file system", {{EROFS}}, 0},
};

TEST(BackgroundSync, ReportsTheFirstErrorOfItsForces) {
    for (const ErrorCase& c : kErrorCases) {
        std::vector<int> returns;
        for (const std::vector<int>& forces : c.requests)
            returns.insert(returns.end(), forces.begin(), forces.end());
        std::atomic<std::size_t> calls = 0;
        BackgroundSync sync([&] {
            const std::size_t n = calls++;
            return n < returns.size() ? returns[n] : 0;
        });
        // Each request is seen through before the next, so that no two
        // fold into one.
        std::size_t expected = 0;
        for (const std::vector<int>& forces : c.requests) {
            sync.request();
            expected += forces.size();
            while (calls < expected)
                std::this_thread::sleep_for(1ms);
        }
        EXPECT_EQ(sync.finish(), c.reported) << c.name;
        EXPECT_EQ(calls, expected) << c.name;
    }
}

}  // namespace
}  // namespace zobrik
