/*
 * Takes the local date and time in one function, which serves both the Clock object and
 * read_clock; a source set with set_clock_source changes read_clock alone.
 */
#include "platform/clock.h"

#include <sys/time.h>
#include <time.h>

#include <chrono>
#include <thread>

namespace zobrik {

namespace {
ClockReading (*clock_source)() = nullptr;
}

ClockReading system_clock_reading() {
    timeval now{};
    gettimeofday(&now, nullptr);
    time_t seconds = now.tv_sec;
    tm local{};
    localtime_r(&seconds, &local);
    ClockReading reading;
    reading.year = local.tm_year + 1900;
    reading.month = local.tm_mon + 1;
    reading.day = local.tm_mday;
    reading.weekday = local.tm_wday;
    reading.hours = local.tm_hour;
    reading.minutes = local.tm_min;
    // A leap second can come as 60; it is held at 59 to keep the range 0 to 59.
    reading.seconds = local.tm_sec > 59 ? 59 : local.tm_sec;
    // Microseconds run to 999999, so this gives 0 to 99: 987654 becomes 98.
    reading.hundredths = static_cast<int>(now.tv_usec / 10000);
    return reading;
}

namespace {
class SystemClock final : public Clock {
  public:
    ClockReading now() override { return system_clock_reading(); }
    int64_t milliseconds() override {
        using namespace std::chrono;
        // Setting the system's date does not move this count; only the difference between two
        // readings has a meaning.
        return duration_cast<std::chrono::milliseconds>(steady_clock::now().time_since_epoch())
            .count();
    }
    void pause(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};
}  // namespace

Clock& system_clock() {
    static SystemClock clock;
    return clock;
}

ClockReading read_clock() {
    return clock_source ? clock_source() : system_clock_reading();
}

void set_clock_source(ClockReading (*source)()) {
    clock_source = source;
}

}  // namespace zobrik
