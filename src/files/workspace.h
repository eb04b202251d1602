// The run's private temporary directory.
//
// The directory is made for this run alone (mode 0700, a unique name
// beginning with ZOBRIK.TMP) inside the directory that TEMP names, else
// TMPDIR, else /tmp.  No other run and no other program ever has files in
// it, so everything found there is this run's own.  It holds the record
// list while the run is on, and the subdirectory FILES with the new files
// of the set in work, under their own names; the two never meet, whatever
// the files are called.
#pragma once

#include <string>

#include "base/failure.h"
#include "platform/file_system.h"

namespace zobrik {

// Owns the private directory and its FILES subdirectory: both are removed
// when the Workspace ends, if they are empty by then (a directory that
// still holds files, which a failure left there, stays).
class Workspace {
  public:
    Workspace(Workspace&& other) noexcept;
    Workspace& operator=(Workspace&&) = delete;
    Workspace(const Workspace&) = delete;
    ~Workspace();

    // The private directory, an absolute path without a trailing "/".
    const std::string& temp_dir() const { return temp_dir_; }
    // temp_dir() + "/FILES": where the new files of a set wait.
    const std::string& files_dir() const { return files_dir_; }

    // Removes FILES and then the private directory if they are empty.  True
    // when the private directory is gone (now or before).
    bool remove();

  private:
    friend Result<Workspace> setup_temp_dir(FileSystem& fs, const std::string& start_dir,
                                            std::string parent);
    Workspace(FileSystem& fs, std::string temp_dir);

    FileSystem* fs_;
    std::string temp_dir_;   // empty: nothing owned (moved from, or removed)
    std::string files_dir_;  // empty until made
};

// The directory that the private directory is made in, as the environment
// names it: TEMP, else TMPDIR, else /tmp.
std::string temp_parent();

// Makes the private directory and its FILES inside `parent` (a relative
// parent counts from `start_dir`, since the run changes directories).
// Fails with code 6: "This temporary directory is not valid:" (the parent,
// centred) when the parent is no directory, "Could not make this temporary
// directory:" when it does not exist or nothing can be made in it.
Result<Workspace> setup_temp_dir(FileSystem& fs, const std::string& start_dir,
                                 std::string parent = temp_parent());

}  // namespace zobrik
