// Packed DOS dates and times, and the moment the run started.
//
// A packed date holds year - 1980 in bits 15-9, the month in bits 8-5 and
// the day in bits 4-0; a packed time the hours in bits 15-11, the minutes in
// bits 10-5 and the seconds / 2 in bits 4-0.  Compared as unsigned 16-bit
// numbers they order dates (and times) correctly.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace zobrik {

// 0 for a real date, -1 otherwise.  A year below 100 counts as 1900 + year.
int check_date(int year, int month, int day);
// The packed date, or 0xFFFF when check_date rejects it.
uint16_t pack_dos_date(int year, int month, int day);
// 0 for hours 0-23, minutes 0-59 and seconds 0-59, -1 otherwise.
int check_time(int hours, int minutes, int seconds);
// The packed time (seconds halved), or 0xFFFF when check_time rejects it.
uint16_t pack_dos_time(int hours, int minutes, int seconds);

// The packed local date and time at the start of the run.
struct RunStart {
    uint16_t date = 0;  // 0 when the clock gave no real date
    uint16_t time = 0;  // 0 when the clock gave no real time of day
};

// Reads the clock once.  Hundredths are not used.
RunStart record_start_time(Clock& clock);

}  // namespace zobrik
