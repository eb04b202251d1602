// Packed DOS dates and times, and the moment the run started.
//
// A packed date holds year - 1980 in bits 15-9, the month in bits 8-5 and
// the day in bits 4-0; a packed time the hours in bits 15-11, the minutes in
// bits 10-5 and the seconds / 2 in bits 4-0.  Compared as unsigned 16-bit
// numbers they order dates (and times) correctly.
#pragma once

#include <cstdint>

namespace zobrik {

struct RunStart {
    uint16_t date = 0;  // packed date at the start of the run; 0 when the clock was wrong
    uint16_t time = 0;  // packed time at the start of the run; 0 when the clock was wrong
};
extern RunStart run_start;

// 0 for a real date, -1 otherwise.  A year below 100 counts as 1900 + year.
int check_date(int year, int month, int day);
// The packed date, or 0xFFFF when check_date rejects it.
uint16_t pack_dos_date(int year, int month, int day);
// 0 for hours 0-23, minutes 0-59 and seconds 0-59, -1 otherwise.
int check_time(int hours, int minutes, int seconds);
// The packed time (seconds halved), or 0xFFFF when check_time rejects it.
uint16_t pack_dos_time(int hours, int minutes, int seconds);

struct SystemDate {
    int year = 0, month = 0, day = 0;
};
struct SystemTime {
    int hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};
// The date and time of day, through the DOS services 2Ah and 2Ch.
SystemDate read_system_date();
SystemTime read_system_time();

// Reads the clock into run_start.
void record_start_time();

}  // namespace zobrik
