// File times as DOS packs them: the local date and time of day of a moment,
// in two 16-bit words ordered so that comparing them as numbers orders the
// moments.  DOS dates cover 1980 to 2107; moments outside are held at the
// ends of that range.
#pragma once

#include <cstdint>

namespace zobrik {

struct DosStamp {
    uint16_t date = 0;  // bits 15-9 year - 1980, 8-5 month, 4-0 day
    uint16_t time = 0;  // bits 15-11 hours, 10-5 minutes, 4-0 seconds / 2
};

// The packed local date and time of `seconds` since the epoch.
DosStamp dos_stamp_of(int64_t seconds);

// The moment of a packed local date and time (seconds since the epoch);
// -1 when the date or time is not a real one.
int64_t seconds_of_dos_stamp(DosStamp stamp);

}  // namespace zobrik
