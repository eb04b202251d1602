// Where a path's file system is mounted.
#pragma once

#include <string>

namespace zobrik {

// The mount point of the file system that holds `path` (which need not exist
// yet: its nearest existing parent counts); "/" when it cannot be told.
std::string mount_point_of(const std::string& path);

}  // namespace zobrik
