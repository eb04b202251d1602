#include "files/dos_dates.h"

namespace zobrik {

namespace {
bool is_leap_year(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}
}  // namespace

int check_date(int year, int month, int day) {
    if (year < 0 || year > 9999) return -1;
    if (year < 100) year += 1900;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return -1;
    const int length = (month == 2 && is_leap_year(year)) ? 29 : kDays[month - 1];
    return (day >= 1 && day <= length) ? 0 : -1;
}

uint16_t pack_dos_date(int year, int month, int day) {
    if (check_date(year, month, day) != 0) return 0xFFFF;
    if (year < 100) year += 1900;
    return static_cast<uint16_t>((year - 1980) * 512 + month * 32 + day);
}

int check_time(int hours, int minutes, int seconds) {
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59)
        return -1;
    return 0;
}

uint16_t pack_dos_time(int hours, int minutes, int seconds) {
    if (check_time(hours, minutes, seconds) != 0) return 0xFFFF;
    return static_cast<uint16_t>(hours * 2048 + minutes * 32 + seconds / 2);
}

RunStart record_start_time(Clock& clock) {
    const ClockReading now = clock.now();
    RunStart start;
    if (check_date(now.year, now.month, now.day) == 0)
        start.date = pack_dos_date(now.year, now.month, now.day);
    if (check_time(now.hours, now.minutes, now.seconds) == 0)
        start.time = pack_dos_time(now.hours, now.minutes, now.seconds);
    return start;
}

}  // namespace zobrik
