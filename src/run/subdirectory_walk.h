// The -S walk: every directory below the current one, depth first.
#pragma once

#include <string>

#include "text/noise_rules.h"

namespace zobrik {

// Visits every subdirectory below the current directory in pre-order (a
// directory's files before its subdirectories; subdirectories in name
// order, hidden ones included, links never followed) and runs
// process_pattern in each.  Ends where it began.  Ends the run with code 7
// when a directory cannot be entered or left, code 6 without memory.
void walk_subdirectories(const std::string& pattern, const RuleList& rules);

}  // namespace zobrik
