// Where the program lives, and names looked up in a directory the way a DOS
// user expects them: whatever their letter case.
#pragma once

#include <string>

namespace zobrik {

// The real path of the running executable, links followed, as the system
// reports it.  When the system cannot say, the real path of `argument0` if
// that names the program by a path; empty when neither works.
std::string executable_path(const char* argument0);

// The path with every link in it resolved; empty when it names nothing.
std::string real_path_of(const std::string& path);

// The directory part of a path: everything before its last "/" ("/" for a
// file in the root, empty when the path holds no "/").
std::string directory_part(const std::string& path);

// The path of the entry of `directory` whose name equals `name` when letter
// case (ASCII) is ignored.  An entry of exactly that name wins; among other
// spellings the one that sorts first by byte value is taken, so the answer
// does not depend on the directory's order.  Empty when there is none or the
// directory cannot be read.
std::string find_name_ignoring_case(const std::string& directory, const std::string& name);

// True when the path names something that can be opened as a file, links
// followed: anything but a directory (so /dev/null counts).
bool names_a_file(const std::string& path);

// The value of an environment variable; empty when it is not set.
std::string environment_value(const char* name);

}  // namespace zobrik
