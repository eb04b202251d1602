// Where the " Select a BBS " list goes.  The settings load works it out from
// the names; the dialog that shows the list only places it.
#pragma once

namespace zobrik {

struct ServiceListLayout {
    int top = 0;    // screen row
    int left = 0;   // screen column
    int rows = 0;   // names shown at once (at most 15)
    int width = 0;  // the longest name, at least 14
};

}  // namespace zobrik
