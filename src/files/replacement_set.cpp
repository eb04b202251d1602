#include "files/replacement_set.h"

#include "files/copy_move.h"
#include "files/directories.h"
#include "files/file_failure.h"
#include "platform/find_files.h"

namespace zobrik {

namespace {
constexpr unsigned kOwnerWrite = 0200;
constexpr unsigned kPermissionBits = 0777;
}  // namespace

void ReplacementSet::keep_new_file(files::FileInWork& work) {
    const FileStatus& original = work.original();
    if (original.kind != PathKind::Missing) {
        fs_.set_ownership(work.output_path(), original.owner, original.group);
        fs_.set_permissions(work.output_path(),
                            (original.permissions & kPermissionBits) | kOwnerWrite);
    }
    new_files_.push_back({file_name_part(work.name()), work.backup_name()});
    work.commit();
}

void ReplacementSet::queue_backup_deletion(const std::string& backup_name, uint8_t attributes) {
    pending_deletions_.push_back({backup_name, attributes});
}

Status ReplacementSet::move_new_files_back() {
    if (new_files_.empty()) return {};
    const std::string& files_dir = workspace_.files_dir();
    // One sync for the whole set, rather than one per file, makes every new
    // text safe on the disk before the first of them takes a name.
    if (const int error = fs_.sync_file_system(files_dir); error != 0) {
        for (const NewFile& file : new_files_) {
            fs_.delete_file(join_path(files_dir, file.name));
            fs_.rename_file_no_replace(file.backup_name, file.name);
        }
        new_files_.clear();
        pending_deletions_.clear();
        return unless_exit_chosen(error, Failure{kExitFileError, "Error writing output file:\n%s",
                                                 error_text(error) + "\n", true});
    }
    std::vector<NewFile> failed;
    int first_error = 0;
    bool exit_chosen = false;
    for (const NewFile& file : new_files_) {
        // After "Exit program" nothing more is tried: the rest wait, their
        // originals under their backup names.
        if (!exit_chosen) {
            const int error = try_move_file(fs_, join_path(files_dir, file.name), file.name);
            if (error == 0) continue;
            exit_chosen = is_exit_chosen(error);
            if (failed.empty()) first_error = error;
        }
        failed.push_back(file);
    }
    new_files_ = failed;
    // The backups may go only once the renames that put the new files in
    // their place are on the disk.
    fs_.sync_directory(".");
    if (failed.empty()) return {};
    move_failed_ = true;
    if (exit_chosen) return Failure::ending(kExitFileError);
    return move_failure(failed.front().name, first_error);
}

void ReplacementSet::delete_queued_backups() {
    for (auto it = pending_deletions_.rbegin(); it != pending_deletions_.rend(); ++it) {
        fs_.set_attributes(it->name, static_cast<uint8_t>(it->attributes & ~kAttrReadOnly));
        fs_.delete_file(it->name);
    }
    pending_deletions_.clear();
}

}  // namespace zobrik
