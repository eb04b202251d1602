// Packed DOS dates and times and the run's start.
#include "files/dos_dates.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace zobrik {
namespace {

TEST(DosDates, CheckDate) {
    struct Case {
        int year, month, day, result;
    };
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

ClockReading new_years_eve() {
    ClockReading r;
    r.year = 1994, r.month = 12, r.day = 31, r.hours = 23, r.minutes = 59, r.seconds = 59,
    r.hundredths = 99;
    return r;
}

ClockReading broken_clock() {
    ClockReading r = new_years_eve();
    r.month = 13;
    r.hours = 25;
    return r;
}

TEST(DosDates, StartTimeComesThroughTheDosServices) {
    set_clock_source(new_years_eve);
    const SystemDate date = read_system_date();
    const SystemTime time = read_system_time();
    EXPECT_EQ(date.year, 1994);
    EXPECT_EQ(date.month, 12);
    EXPECT_EQ(date.day, 31);
    EXPECT_EQ(time.hundredths, 99);
    record_start_time();
    EXPECT_EQ(run_start.date, pack_dos_date(1994, 12, 31));
    EXPECT_EQ(run_start.date >> 9, 14);
    EXPECT_EQ(run_start.time, pack_dos_time(23, 59, 58));
    EXPECT_EQ(run_start.time & 0x1F, 29);

    set_clock_source(broken_clock);
    record_start_time();
    EXPECT_EQ(run_start.date, 0);
    EXPECT_EQ(run_start.time, 0);
    set_clock_source(nullptr);
}

}  // namespace
}  // namespace zobrik
