// Backups and the replacement of files.
//
// A file is never rewritten in place.  Its original is renamed to a free
// backup name in its own directory, the new text is written into the
// temporary directory under the file's own name, and at the end of the set
// every new file is moved into the directory; only then are the backups
// deleted that are not to be kept (-B-).  A file that comes out unchanged
// gets its name back from the backup.  At every moment each original's text
// is under its own name or its backup name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/find_files.h"

namespace zobrik {

struct NewFile {
    std::string name;         // in the temporary directory, and its name in the set's directory
    std::string backup_name;  // where its original text is meanwhile
};

struct PendingDeletion {
    std::string name;    // the backup, in the set's directory
    uint8_t attributes;  // the original's attributes as the search found them
};

// The set in work and its file in work.
struct Replacement {
    // The file in work: renamed to its backup name, its new text being
    // written.  Until it is finished, an ending run gives it its name back.
    bool in_work = false;
    std::string name;         // its own name
    std::string backup_name;  // where its original text is now
    std::string output_path;  // its new text, in the temporary directory

    std::vector<NewFile> new_files;                  // finished, waiting to be moved into place
    std::vector<PendingDeletion> pending_deletions;  // in the order queued
    bool move_failed = false;  // a move into place failed and has been reported
};
extern Replacement replacement;

// A name that no entry of the directory has: the file's name with the
// extension BAK, or a numbered variant (REPORT0.BAK, CAPTUR10.BAK, ...).
// Ends the run with code 5 when every number has been tried.
std::string find_backup_name(const std::string& name);

// Renames the file `name` to a free backup name and makes it the file in
// work, its new text to go to temp_files_dir.  False when the file is no
// longer there (it went away after the search found it).  Ends the run with
// code 2 when the file cannot be renamed.
bool set_aside_original(const std::string& name);

// Gives the file in work its name back and deletes its new text.  Returns 0
// or the error of the rename (the text then stays under the backup name).
int restore_original();

// The file in work changed: its new file gets the original's permission
// bits plus owner write (never more for group and others than the original
// allowed) and its owner, and waits for the end of the set.
void keep_new_file(const FindState& original);

void queue_backup_deletion(const std::string& backup_name, uint8_t attributes);

// Forces the waiting new files to the disk, then moves each into the
// current directory and forces those renames to the disk too, so that a new
// file replaces nothing before its text is safe.  When the new files cannot
// be forced to the disk, the set's originals get their names back and the
// run ends with "Error writing output file:" and code 3.  When a move fails,
// the others are still made; then "Problem copying to %s" names the first
// that failed, and the run ends with code 3 (the failed files stay in the
// temporary directory, their originals under their backup names).
void move_new_files_back();

// Deletes the queued backups (most recently queued first), read-only ones
// included.  Failures are ignored.
void delete_queued_backups();

}  // namespace zobrik
