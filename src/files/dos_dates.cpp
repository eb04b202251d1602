/*
 * Checks and packs dates and times in DOS form, and records when the run began. The clock is read
 * through DOS interrupt 0x21, and record_start_time leaves the packed result in the shared
 * run_start.
 */
#include "files/dos_dates.h"

#include "platform/machine_dos.h"

namespace zobrik {

RunStart run_start;

namespace {
bool is_leap_year(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}
}  // namespace

int check_date(int year, int month, int day) {
    if (year < 0 || year > 9999) return -1;
    // Done before the leap-year test, which needs the full year: 0 means 1900, which has no
    // February 29.
    if (year < 100) year += 1900;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return -1;
    const int length = (month == 2 && is_leap_year(year)) ? 29 : kDays[month - 1];
    return (day >= 1 && day <= length) ? 0 : -1;
}

uint16_t pack_dos_date(int year, int month, int day) {
    if (check_date(year, month, day) != 0) return 0xFFFF;
    if (year < 100) year += 1900;
    // 29 February 1996 gives 16 * 512 + 2 * 32 + 29 = 8285.
    return static_cast<uint16_t>((year - 1980) * 512 + month * 32 + day);
}

int check_time(int hours, int minutes, int seconds) {
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59)
        return -1;
    return 0;
}

uint16_t pack_dos_time(int hours, int minutes, int seconds) {
    if (check_time(hours, minutes, seconds) != 0) return 0xFFFF;
    // 13:45:30 gives 26624 + 1440 + 15 = 28079; an odd second is rounded down.
    return static_cast<uint16_t>(hours * 2048 + minutes * 32 + seconds / 2);
}

SystemDate read_system_date() {
    RegBlock in, out;
    in.ah = 0x2A;
    soft_interrupt(0x21, in, out);
    return {out.cx(), out.dh, out.dl};
}

SystemTime read_system_time() {
    RegBlock in, out;
    in.ah = 0x2C;
    soft_interrupt(0x21, in, out);
    return {out.ch, out.cl, out.dh, out.dl};
}

void record_start_time() {
    const SystemDate date = read_system_date();
    // Checked first so that a bad date is stored as 0, not as the 0xFFFF that pack_dos_date
    // returns.
    run_start.date = check_date(date.year, date.month, date.day) == 0
                         ? pack_dos_date(date.year, date.month, date.day)
                         : 0;
    const SystemTime time = read_system_time();
    // A stored 0 can also be a real midnight.
    run_start.time = check_time(time.hours, time.minutes, time.seconds) == 0
                         ? pack_dos_time(time.hours, time.minutes, time.seconds)
                         : 0;
}

}  // namespace zobrik
