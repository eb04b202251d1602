// The start directory and the directory of each file argument.
#pragma once

#include <string>

#include "base/failure.h"
#include "platform/file_system.h"

namespace zobrik {

// The current directory at start, as an absolute path.  Fails with "Error
// reading current directory" (code 7) when it cannot be read.
Result<std::string> save_start_dir(FileSystem& fs);

// Makes the directory of a file argument (a path that may end in a
// pattern) current.  Fails with "Error changing to initial data directory"
// (code 7) when it cannot be entered.
Status enter_argument_dir(FileSystem& fs, const std::string& argument);

// The part of a path after its last "/", or the whole path when it has none.
std::string file_name_part(const std::string& path);

// `name` joined to `directory` with one "/" between them; `name` alone when
// the directory is empty.
std::string join_path(const std::string& directory, const std::string& name);

// The full path of `name` in the current directory (for the set headings);
// `name` itself when the current directory cannot be read.
std::string full_path_of(FileSystem& fs, const std::string& name);

}  // namespace zobrik
