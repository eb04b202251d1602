/*
 * Measures the distance between two times of day, and waits by polling the clock until that
 * distance is long enough. delay compares every reading with one fixed start, so uneven pauses do
 * not add up.
 */
#include "windows/timing.h"

namespace zobrik {

TimeSpan time_difference(int16_t start_hours, int16_t start_minutes, int16_t start_seconds,
                         int16_t start_hundredths, int16_t end_hours, int16_t end_minutes,
                         int16_t end_seconds, int16_t end_hundredths) {
    // Unit by unit from the hundredths up, borrowing from the next unit.
    bool borrow = false;
    // Carries the borrow from call to call, so the units must be done in this order. From
    // 23:59:59.90 to 00:00:00.10 the hundredths give 10 - 90 + 100 = 20 and borrow; the seconds
    // give 0 - 59 + 60 - 1 = 0 and borrow again.
    auto part = [&borrow](int start, int end, int range) {
        int value = 0;
        if (end > start || (end == start && !borrow)) {
            value = end - start - (borrow ? 1 : 0);
            borrow = false;
        } else {
            value = end - start + range - (borrow ? 1 : 0);
            borrow = true;
        }
        return static_cast<int16_t>(value);
    };
    TimeSpan span;
    span.hundredths = part(start_hundredths, end_hundredths, 100);
    span.seconds = part(start_seconds, end_seconds, 60);
    span.minutes = part(start_minutes, end_minutes, 60);
    // A borrow left over here is dropped; that is what carries the span across midnight.
    span.hours = part(start_hours, end_hours, 24);
    span.total_seconds =
        span.hours * 3600.0 + span.minutes * 60.0 + span.seconds + span.hundredths / 100.0;
    return span;
}

int16_t delay(Desk& desk, int16_t hours, int16_t minutes, int16_t seconds, int16_t hundredths) {
    if (hours < 0 || hours > 23) return -1;
    if (minutes < 0 || minutes > 59) return -2;
    if (seconds < 0 || seconds > 59) return -3;
    if (hundredths < 0 || hundredths > 99) return -4;
    const double wait = hours * 3600.0 + minutes * 60.0 + seconds + hundredths / 100.0;
    desk.machine().refresh();  // what the wait is for is on the screen first
    Clock& clock = desk.clock();
    const ClockReading start = clock.now();
    for (;;) {
        const ClockReading now = clock.now();
        const TimeSpan span = time_difference(
            static_cast<int16_t>(start.hours), static_cast<int16_t>(start.minutes),
            static_cast<int16_t>(start.seconds), static_cast<int16_t>(start.hundredths),
            static_cast<int16_t>(now.hours), static_cast<int16_t>(now.minutes),
            static_cast<int16_t>(now.seconds), static_cast<int16_t>(now.hundredths));
        // The test comes before the pause, so a wait of zero returns at once.
        if (span.total_seconds >= wait) return 0;
        clock.pause(1);
    }
}

}  // namespace zobrik
