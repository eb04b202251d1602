// Measuring and waiting on the DOS time of day.
#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "platform/clock.h"
#include "platform/machine.h"
#include "screen/headless_fixture.h"
#include "windows/timing.h"

namespace zobrik {
namespace {

struct SpanCase {
    const char* name;
    // The four numbers are hours, minutes, seconds and hundredths, in start, end and parts alike.
    int start[4];
    int end[4];
    int parts[4];
    double seconds;
};

void PrintTo(const SpanCase& c, std::ostream* out) {
    *out << c.name;
}

const SpanCase kSpanCases[] = {
    {"across midnight", {23, 59, 59, 90}, {0, 0, 0, 10}, {0, 0, 0, 20}, 0.2},
    {"no time", {10, 0, 0, 0}, {10, 0, 0, 0}, {0, 0, 0, 0}, 0.0},
    {"every unit", {12, 30, 15, 50}, {13, 45, 20, 25}, {1, 15, 4, 75}, 4504.75},
    {"equal seconds with a borrow", {10, 0, 5, 50}, {10, 1, 5, 40}, {0, 0, 59, 90}, 59.9},
    {"nearly a day", {0, 0, 0, 1}, {0, 0, 0, 0}, {23, 59, 59, 99}, 86399.99},
};

// The function works on its arguments alone, so no headless machine is set up.
class TimeDifference : public ::testing::TestWithParam<SpanCase> {};

TEST_P(TimeDifference, GivesThePartsAndTheSeconds) {
    const SpanCase& c = GetParam();
    TimeSpan span =
        time_difference(static_cast<int16_t>(c.start[0]), static_cast<int16_t>(c.start[1]),
                        static_cast<int16_t>(c.start[2]), static_cast<int16_t>(c.start[3]),
                        static_cast<int16_t>(c.end[0]), static_cast<int16_t>(c.end[1]),
                        static_cast<int16_t>(c.end[2]), static_cast<int16_t>(c.end[3]));
    EXPECT_EQ(span.hours, c.parts[0]) << c.name;
    EXPECT_EQ(span.minutes, c.parts[1]) << c.name;
    EXPECT_EQ(span.seconds, c.parts[2]) << c.name;
    EXPECT_EQ(span.hundredths, c.parts[3]) << c.name;
    // Values such as 0.2 have no exact binary form, so the total is compared with a tolerance.
    EXPECT_NEAR(span.total_seconds, c.seconds, 1e-9) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Spans, TimeDifference, ::testing::ValuesIn(kSpanCases));

struct RangeCase {
    int16_t hours, minutes, seconds, hundredths;
    int16_t result;
};

void PrintTo(const RangeCase& c, std::ostream* out) {
    *out << c.hours << ":" << c.minutes << ":" << c.seconds << "." << c.hundredths;
}

// Results -1 to -4 stand for hours, minutes, seconds and hundredths. The row with all four out of
// range gives -1, since the first bad one decides.
const RangeCase kRangeCases[] = {
    {24, 0, 0, 0, -1}, {-1, 0, 0, 0, -1},  {0, 60, 0, 0, -2},     {0, -1, 0, 0, -2},
    {0, 0, 60, 0, -3}, {0, 0, 0, 100, -4}, {24, 60, 60, 100, -1},
};

class DelayRanges : public test::HeadlessTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(DelayRanges, AreRefusedInOrder) {
    const RangeCase& c = GetParam();
    EXPECT_EQ(delay(desk(), c.hours, c.minutes, c.seconds, c.hundredths), c.result);
}

INSTANTIATE_TEST_SUITE_P(Refused, DelayRanges, ::testing::ValuesIn(kRangeCases));

// A clock that moves on one hundredth of a second at every reading.
struct SteppingClock final : Clock {
    long hundredths = 0;  // since midnight
    std::vector<long> readings;
    // The time handed out is the one before the step, and each reading is kept so that a test can
    // see when a wait ended.
    ClockReading now() override {
        long at = hundredths;
        readings.push_back(at);
        // The count wraps at midnight: after 8639999, which is 23:59:59.99, comes 0.
        hundredths = (hundredths + 1) % (24L * 60 * 60 * 100);
        ClockReading reading;
        // An hour has 360000 hundredths and a minute 6000.
        reading.hours = static_cast<int>(at / 360000);
        reading.minutes = static_cast<int>(at / 6000 % 60);
        reading.seconds = static_cast<int>(at / 100 % 60);
        reading.hundredths = static_cast<int>(at % 100);
        return reading;
    }
    // Reading milliseconds does not move the time on; only now() does.
    int64_t milliseconds() override { return hundredths * 10; }
    // Waiting costs no real time here. Since a pause leaves the clock where it is, a waiting loop
    // ends only if it keeps calling now().
    void pause(int) override {}
    void start_at(int hours, int minutes, int seconds, int hundredths_part) {
        hundredths = ((hours * 60L + minutes) * 60 + seconds) * 100 + hundredths_part;
        // Readings from before the start are dropped, so the last one left belongs to the wait
        // under test.
        readings.clear();
    }
};

class Delay : public test::HeadlessTest {
  protected:
    // Calls for the fixture's clock get the stepping one. clock_ is constructed after the base
    // class, so it cannot be used from the base constructor.
    Clock& clock() override { return clock_; }
    SteppingClock clock_;
};

struct DelayCase {
    const char* name;
    int start[4];
};

TEST_F(Delay, WaitsUntilTheClockHasMovedOnByTheSpan) {
    for (DelayCase c :
         {DelayCase{"midday", {12, 0, 0, 0}}, DelayCase{"across midnight", {23, 59, 59, 90}}}) {
        clock_.start_at(c.start[0], c.start[1], c.start[2], c.start[3]);
        long start = clock_.hundredths;
        EXPECT_EQ(delay(desk(), 0, 0, 0, 20), 0) << c.name;
        ASSERT_FALSE(clock_.readings.empty()) << c.name;
        // Adding a day before taking the remainder keeps the result positive across midnight: a
        // start at 8639990 and a last reading of 10 give 20.
        long waited = (clock_.readings.back() - start + 8640000) % 8640000;
        // It ends at the first reading 0.20 seconds on (the clock may be read
        // more than once for one time of day).
        EXPECT_GE(waited, 20) << c.name;
        // The two extra hundredths leave room for readings beyond the one that ends the wait, as
        // each of them moves this clock.
        EXPECT_LE(waited, 22) << c.name;
    }
}

TEST_F(Delay, NoWaitIsNoWait) {
    clock_.start_at(8, 0, 0, 0);
    EXPECT_EQ(delay(desk(), 0, 0, 0, 0), 0);
    // A span of zero may still read the clock a few times, but must not go round waiting for it to
    // change.
    EXPECT_LE(clock_.readings.size(), 4u);
}

}  // namespace
}  // namespace zobrik
