// The machine's clock: the local date and time of day.
//
// Both the DOS date and time services and the BIOS tick count read it, so a
// test that installs its own source controls every notion of time the
// program has.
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

// The current local date and time, from the installed source.
ClockReading read_clock();

// Test seam: replaces the system clock (nullptr puts it back).
void set_clock_source(ClockReading (*source)());

// The system clock itself.
ClockReading system_clock_reading();

}  // namespace zobrik
