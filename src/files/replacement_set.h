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
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/failure.h"
#include "files/file_in_work.h"
#include "files/workspace.h"
#include "platform/file_system.h"

namespace zobrik {

struct NewFile {
    std::string name;         // in the workspace's FILES, and its name in the set's directory
    std::string backup_name;  // where its original text is meanwhile
    FileStatus original;      // the original as it was read
};

struct PendingDeletion {
    std::string name;    // the backup, in the set's directory
    uint8_t attributes;  // the original's attributes as the search found them
    FileStatus original;  // the original as it was read (kind Missing: not known)
};

// A file of the set whose new text was not put in place, and why.
struct LeftFile {
    enum class Why {
        MoveFailed,       // its new text could not take the name
        ChangedMeanwhile  // another program wrote to the original while it was cleaned
    };
    Why why;
    std::string name;         // its name in the set's directory
    std::string where;        // the original's text: `name` again, or its backup name
    std::string new_text_at;  // the unused new text in the workspace, or empty when dropped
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

    // Forces the waiting new files to the disk (each of them, and nothing
    // else), then moves each into the current directory and forces those
    // renames to the disk too, so that a new file replaces nothing before
    // its text is safe and no backup is deleted before its new file and its
    // rename are.  A new file never replaces anything: a name taken
    // meanwhile is a failed move.
    //
    // An original that is no longer as it was read (another program wrote
    // to it meanwhile: its size or its last-write time differ) keeps its
    // text: it gets its name back, its new text is dropped, its backup is
    // not deleted, and it is listed in left_files() as ChangedMeanwhile.
    // When the new files cannot be forced to the disk, their originals get
    // their names back and it fails with "Error writing output file:" and
    // the system's reason, code 3 (nothing is left waiting).  When the
    // renames cannot be forced to the disk, the originals moved
    // get their names back (their new texts dropped), no backup is deleted,
    // and it fails with "Error writing output file:" and the system's
    // reason, code 3.  When a move fails, the others are still made; then it
    // fails with "Problem copying to %s" for the first that failed, code 3,
    // and move_failed() holds: the failed files' new texts stay in the
    // workspace and their originals get their names back where the names
    // are free (else they stay under their backup names); each is listed in
    // left_files() as MoveFailed.
    Status move_new_files_back();

    // Deletes the queued backups (most recently queued first), read-only
    // ones included, but none that is no longer the original as it was read
    // (listed in left_files() as ChangedMeanwhile).  Failures are ignored.
    void delete_queued_backups();

    // The files left so far that the run has not reported; the list is
    // handed over and emptied.
    std::vector<LeftFile> take_left_files() { return std::exchange(left_files_, {}); }

    // A move into place has failed: nothing more is to be moved, and no
    // backup deleted.
    bool move_failed() const { return move_failed_; }
    const std::vector<NewFile>& new_files() const { return new_files_; }
    // True when the new text of a file of this name (a file-name part)
    // waits in the workspace's FILES: it is told without asking the disk.
    bool holds_new_text(const std::string& name) const { return waiting_names_.contains(name); }
    const std::vector<PendingDeletion>& pending_deletions() const { return pending_deletions_; }

  private:
    FileSystem& fs_;
    const Workspace& workspace_;
    std::vector<NewFile> new_files_;                  // finished, waiting to be moved into place
    std::unordered_set<std::string> waiting_names_;   // their names, which FILES holds
    std::vector<PendingDeletion> pending_deletions_;  // in the order queued
    std::vector<FileStatus> kept_originals_;  // of the new files kept, for queued deletions
    std::vector<std::string> kept_backups_;   // their backup names, in the same order
    std::vector<LeftFile> left_files_;
    bool move_failed_ = false;

    // The new files waiting become `files`.
    void set_new_files(std::vector<NewFile> files);
    // Forces every waiting new text to the disk; 0 or the first errno.
    int sync_new_files();
    // The original under its backup name is no longer as it was read.
    bool changed_meanwhile(const std::string& backup_name, const FileStatus& original);
    // Gives the original its name back when the name is free; where its
    // text now is.
    std::string give_name_back(const NewFile& file);
};

}  // namespace zobrik
