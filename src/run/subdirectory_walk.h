// The -S walk: every directory below the current one, depth first.
#pragma once

#include <string>

#include "base/failure.h"

namespace zobrik {

struct Run;

// Visits every subdirectory below the current directory in pre-order (a
// directory's files before its subdirectories; subdirectories in name
// order, hidden ones included, links never followed) and runs
// process_pattern in each.  Ends where it began.  Fails with code 7 when a
// directory cannot be entered or left, code 6 without memory, and with
// whatever ends a set.
Status walk_subdirectories(Run& run, const std::string& pattern);

}  // namespace zobrik
