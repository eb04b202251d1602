// The replacement of a set's files: the new files that wait in the
// workspace, and the backups queued for deletion (-B-).
//
// At the end of a set every new file is moved into the set's directory,
// and only then are the queued backups deleted, so an original disappears
// only after its new text stands in its place.  The exit clean-up repeats
// both steps, so that a set cut short is still completed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/failure.h"
#include "files/file_in_work.h"
#include "files/workspace.h"
#include "platform/file_system.h"

namespace zobrik {

struct NewFile {
    std::string name;         // in the workspace's FILES, and its name in the set's directory
    std::string backup_name;  // where its original text is meanwhile
};

struct PendingDeletion {
    std::string name;    // the backup, in the set's directory
    uint8_t attributes;  // the original's attributes as the search found them
};

class ReplacementSet {
  public:
    // The file system and the workspace must outlive the set.
    ReplacementSet(FileSystem& fs, const Workspace& workspace) : fs_(fs), workspace_(workspace) {}

    // The file in work changed: its new file gets the original's permission
    // bits plus owner write (never more for group and others than the
    // original allowed) and its owner, and waits for the end of the set.
    // Commits the guard: the original stays under its backup name.
    void keep_new_file(files::FileInWork& work);

    void queue_backup_deletion(const std::string& backup_name, uint8_t attributes);

    // Forces the waiting new files to the disk, then moves each into the
    // current directory and forces those renames to the disk too, so that a
    // new file replaces nothing before its text is safe.  When the new files
    // cannot be forced to the disk, their originals get their names back and
    // it fails with "Error writing output file:" and the system's reason,
    // code 3 (nothing is left waiting).  When a move fails, the others are
    // still made; then it fails with "Problem copying to %s" for the first
    // that failed, code 3, and move_failed() holds: the failed files stay in
    // the workspace, their originals under their backup names.
    Status move_new_files_back();

    // Deletes the queued backups (most recently queued first), read-only
    // ones included.  Failures are ignored.
    void delete_queued_backups();

    // A move into place has failed: nothing more is to be moved, and no
    // backup deleted.
    bool move_failed() const { return move_failed_; }
    const std::vector<NewFile>& new_files() const { return new_files_; }
    const std::vector<PendingDeletion>& pending_deletions() const { return pending_deletions_; }

  private:
    FileSystem& fs_;
    const Workspace& workspace_;
    std::vector<NewFile> new_files_;                  // finished, waiting to be moved into place
    std::vector<PendingDeletion> pending_deletions_;  // in the order queued
    bool move_failed_ = false;
};

}  // namespace zobrik
