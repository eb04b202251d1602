/*
 * Turns seconds since the epoch into packed local date and time words and back, in both directions
 * through the C library's broken-down local time.
 */
#include "platform/file_times.h"

#include <time.h>

namespace zobrik {

DosStamp dos_stamp_of(int64_t seconds) {
    const time_t moment = static_cast<time_t>(seconds);
    tm local{};
    if (!localtime_r(&moment, &local)) return {};
    const int year = local.tm_year + 1900;
    if (year < 1980) return {0x21, 0};         // 1 January 1980, midnight
    if (year > 2107) return {0xFF9F, 0xBF7D};  // 31 December 2107, 23:59:58
    DosStamp stamp;
    // 15 March 2024 packs as 44 << 9 | 3 << 5 | 15, which is 0x586F.
    stamp.date =
        static_cast<uint16_t>((year - 1980) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
    // A leap second of 60 would pack as 30, which seconds_of_dos_stamp refuses, so it is held at
    // 59.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    stamp.time = static_cast<uint16_t>(local.tm_hour << 11 | local.tm_min << 5 | second / 2);
    return stamp;
}

int64_t seconds_of_dos_stamp(DosStamp stamp) {
    tm local{};
    local.tm_year = (stamp.date >> 9) + 80;
    local.tm_mon = ((stamp.date >> 5) & 0x0F) - 1;
    local.tm_mday = stamp.date & 0x1F;
    local.tm_hour = stamp.time >> 11;
    local.tm_min = (stamp.time >> 5) & 0x3F;
    local.tm_sec = (stamp.time & 0x1F) * 2;
    // Leaves it to mktime whether summer time applied then.
    local.tm_isdst = -1;
    if (local.tm_mon < 0 || local.tm_mon > 11 || local.tm_mday < 1 || local.tm_hour > 23 ||
        local.tm_min > 59 || local.tm_sec > 59)
        return -1;
    return static_cast<int64_t>(mktime(&local));
}

}  // namespace zobrik
