// The " Select a BBS " choice: the on-line service whose noise rules apply,
// when [Services] Selected names none.
#pragma once

#include <string>
#include <vector>

#include "base/service_list_layout.h"
#include "dialogs/ui.h"

namespace zobrik {

// The index of the chosen name in a reply typed in the console form: its
// number (from 1) or the name itself in any letter case, blanks around it
// ignored.  -1 when it names none.
int service_from_reply(const std::vector<std::string>& names, const std::string& reply);

// Shows the names in a pick list with the layout given and returns the index
// of the one chosen, or -1 for Esc (and when no key can come any more).
// Break checks are off and the mouse pointer is shown while the list is up.
// Without a box the names are listed on the bare screen with their numbers,
// and the number (or the name) is typed; an empty reply is Esc.
int select_service_dialog(Ui& ui, const std::vector<std::string>& names,
                          const ServiceListLayout& layout);

}  // namespace zobrik
