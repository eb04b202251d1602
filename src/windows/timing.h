// Waiting and measuring time by the clock's time of day.
#pragma once

#include <cstdint>

#include "windows/window_manager.h"

namespace zobrik {

// Waits (no keys are read) until the desk's clock's time of day has moved
// on by the span given, across midnight as well; the screen is brought up
// to date first.  Returns 0; -1, -2, -3 or -4 for hours outside 0-23,
// minutes outside 0-59, seconds outside 0-59 or hundredths outside 0-99.
int16_t delay(Desk& desk, int16_t hours, int16_t minutes, int16_t seconds, int16_t hundredths);

// The span from one time of day to a later one (across midnight when the
// end is earlier), by parts and in seconds.
struct TimeSpan {
    int16_t hours = 0;
    int16_t minutes = 0;
    int16_t seconds = 0;
    int16_t hundredths = 0;
    double total_seconds = 0;
};
TimeSpan time_difference(int16_t start_hours, int16_t start_minutes, int16_t start_seconds,
                         int16_t start_hundredths, int16_t end_hours, int16_t end_minutes,
                         int16_t end_seconds, int16_t end_hundredths);

}  // namespace zobrik
