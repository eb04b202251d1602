// Packed DOS dates and times and the run's start.
#include "files/dos_dates.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace zobrik {
namespace {

// Checks the range tests for dates and times and their packing into 16-bit DOS words, then the
// start of a run as record_start_time packs it from a clock. Expected values are spelled as
// shifts: years since 1980 from bit 9, the month from bit 5 and the day below; hours from bit 11,
// minutes from bit 5 and halved seconds below. StoppedClock hands back a fixed reading, so the
// outcome does not depend on the time of day.
TEST(DosDates, CheckDate) {
    struct Case {
        int year, month, day, result;
    };
    // 2000 is a leap year because 400 divides it, 1900 is not. A two-digit year passes, and 2107
    // is the last that seven bits hold, 1980 + 127.
    const Case cases[] = {
        {2000, 2, 29, 0},  {1900, 2, 29, -1}, {1995, 2, 29, -1}, {1996, 2, 29, 0}, {95, 2, 28, 0},
        {1994, 12, 31, 0}, {1994, 4, 31, -1}, {1994, 13, 1, -1}, {1994, 0, 1, -1}, {1994, 1, 0, -1},
        {-1, 1, 1, -1},    {10000, 1, 1, -1}, {2107, 12, 31, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(check_date(c.year, c.month, c.day), c.result)
            << c.year << "-" << c.month << "-" << c.day;
}

TEST(DosDates, PackDateAndTime) {
    EXPECT_EQ(pack_dos_date(1994, 12, 31), (14 << 9) | (12 << 5) | 31);
    EXPECT_EQ(pack_dos_date(95, 1, 2), (15 << 9) | (1 << 5) | 2);
    EXPECT_EQ(pack_dos_date(1995, 2, 29), 0xFFFF);
    EXPECT_EQ(pack_dos_time(23, 59, 59), (23 << 11) | (59 << 5) | 29);
    EXPECT_EQ(pack_dos_time(0, 0, 1), 0);
    EXPECT_EQ(pack_dos_time(24, 0, 0), 0xFFFF);
    EXPECT_EQ(check_time(12, 60, 0), -1);
    // Ordered as plain numbers.
    EXPECT_LT(pack_dos_date(1994, 12, 24), pack_dos_date(1994, 12, 25));
    EXPECT_LT(pack_dos_date(1994, 12, 31), pack_dos_date(1995, 1, 1));
}

// A clock that stands still at the reading it was given.
class StoppedClock final : public Clock {
  public:
    explicit StoppedClock(ClockReading reading) : reading_(reading) {}
    ClockReading now() override { return reading_; }
    int64_t milliseconds() override { return 0; }
    void pause(int) override {}

  private:
    ClockReading reading_;
};

ClockReading reading(int year, int month, int day, int hours, int minutes, int seconds) {
    ClockReading r;
    r.year = year, r.month = month, r.day = day;
    // With 99 hundredths a second of 1 must still pack to 0; rounding 1.99 up to 2 would give 1.
    r.hours = hours, r.minutes = minutes, r.seconds = seconds, r.hundredths = 99;
    return r;
}

TEST(DosDates, StartTimeComesFromTheClockGiven) {
    struct Case {
        ClockReading now;
        uint16_t date, time;
    };
    // The 0 in the second row is a true time, 0:00:01 with its second halved away, while the 0s in
    // the last two rows stand for a refused half, where the packing functions give 0xFFFF.
    const Case cases[] = {
        {reading(1994, 12, 31, 23, 59, 59), (14 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29},
        {reading(2026, 2, 28, 0, 0, 1), (46 << 9) | (2 << 5) | 28, 0},
        // A wrong date or time of day gives 0 for that half only.
        {reading(1994, 13, 1, 12, 0, 0), 0, 12 << 11},
        {reading(1994, 12, 31, 25, 0, 0), (14 << 9) | (12 << 5) | 31, 0},
    };
    for (const Case& c : cases) {
        StoppedClock clock(c.now);
        const RunStart start = record_start_time(clock);
        EXPECT_EQ(start.date, c.date) << c.now.year << "-" << c.now.month << "-" << c.now.day;
        EXPECT_EQ(start.time, c.time) << c.now.hours << ":" << c.now.minutes;
    }
}

}  // namespace
}  // namespace zobrik
