// The clock: the local date and time of day, the time that passes, and
// pauses.
//
// Whatever waits or reads the time is given a Clock, so that a test or a
// fuzz target can give its own (one that never sleeps, or that stands
// still) and control every notion of time the program has.
#pragma once

#include <cstdint>

namespace zobrik {

struct ClockReading {
    int year = 1980;  // full year
    int month = 1;    // 1-12
    int day = 1;      // 1-31
    int weekday = 0;  // 0 Sunday
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int hundredths = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;
    // The local date and time of day.
    virtual ClockReading now() = 0;
    // Milliseconds on a clock that only goes forward, for waits.
    virtual int64_t milliseconds() = 0;
    // Sleeps, so that a wait loop does not spin.
    virtual void pause(int milliseconds) = 0;
};

// The system's clock.  It holds no state, so one serves every user.
Clock& system_clock();

// The current local date and time, from the installed source.
ClockReading read_clock();

// Test seam: replaces the system clock (nullptr puts it back).
void set_clock_source(ClockReading (*source)());

// The system clock itself.
ClockReading system_clock_reading();

}  // namespace zobrik
