// The start directory, the run's private temporary directory, and the
// directory of each file argument.
//
// The temporary directory is made for this run alone (mode 0700, a unique
// name beginning with ZOBRIK.TMP) inside the directory that TEMP names, else
// TMPDIR, else /tmp, and removed at the end when it is empty.  No other run
// and no other program ever has files in it, so everything found there is
// this run's own.  It holds the record list while the run is on, and the
// subdirectory FILES with the new files of the set in work, under their own
// names; the two never meet, whatever the files are called.
#pragma once

#include <string>

namespace zobrik {

struct RunDirectories {
    std::string start_dir;       // the current directory at start (absolute); empty until read
    std::string temp_dir;        // the private temporary directory; empty until made
    std::string temp_files_dir;  // temp_dir + "/FILES"
};
extern RunDirectories run_dirs;

// Reads the current directory into start_dir.  Ends the run with code 7
// ("Error reading current directory") when it cannot be read.
void save_start_dir();

// Makes the private temporary directory (start_dir must be known).  Ends the
// run with code 6: "This temporary directory is not valid:" when the chosen
// parent is not a directory, "Could not make this temporary directory:" when
// it does not exist or the directory cannot be made there.
void setup_temp_dir();

// Removes the temporary directory if it is empty.  False when it is still
// there (it holds files that a failure left in it).
bool remove_temp_dir();

// Makes the directory of a file argument current.  Ends the run with code 7
// ("Error changing to initial data directory") when it cannot be entered.
void enter_argument_dir(const std::string& argument);

// The part of a path after its last "/", or the whole path when it has none.
std::string file_name_part(const std::string& path);

// The full path of `name` in the current directory (for the set headings).
std::string full_path_of(const std::string& name);

}  // namespace zobrik
