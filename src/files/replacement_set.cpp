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
    new_files_.push_back({file_name_part(work.name()), work.backup_name(), original});
    waiting_names_.insert(new_files_.back().name);
    kept_originals_.push_back(original);
    kept_backups_.push_back(work.backup_name());
    work.commit();
}

void ReplacementSet::queue_backup_deletion(const std::string& backup_name, uint8_t attributes) {
    FileStatus original;
    for (std::size_t i = kept_backups_.size(); i-- > 0;) {
        if (kept_backups_[i] != backup_name) continue;
        original = kept_originals_[i];
        break;
    }
    pending_deletions_.push_back({backup_name, attributes, original});
}

void ReplacementSet::set_new_files(std::vector<NewFile> files) {
    new_files_ = std::move(files);
    waiting_names_.clear();
    for (const NewFile& file : new_files_)
        waiting_names_.insert(file.name);
}

int ReplacementSet::sync_new_files() {
    std::vector<std::string> paths;
    paths.reserve(new_files_.size());
    for (const NewFile& file : new_files_)
        paths.push_back(join_path(workspace_.files_dir(), file.name));
    return fs_.sync_files(paths);
}

bool ReplacementSet::changed_meanwhile(const std::string& backup_name,
                                       const FileStatus& original) {
    if (original.kind == PathKind::Missing) return false;
    FileStatus now;
    if (fs_.file_status(backup_name, now) != 0) return false;  // the move will tell
    return now.size != original.size || now.modified.seconds != original.modified.seconds ||
           now.modified.nanoseconds != original.modified.nanoseconds;
}

std::string ReplacementSet::give_name_back(const NewFile& file) {
    if (fs_.path_kind(file.name, false) != PathKind::Missing) return file.backup_name;
    if (fs_.rename_file_no_replace(file.backup_name, file.name) != 0) return file.backup_name;
    return file.name;
}

Status ReplacementSet::move_new_files_back() {
    if (new_files_.empty()) return {};
    const std::string& files_dir = workspace_.files_dir();
    // Every new text is made safe on the disk before the first of them takes
    // a name.  Each was started on its way there when it was written, so
    // this waits for little, and for nothing of other programs'.
    if (const int error = sync_new_files(); error != 0) {
        for (const NewFile& file : new_files_) {
            fs_.delete_file(join_path(files_dir, file.name));
            fs_.rename_file_no_replace(file.backup_name, file.name);
        }
        set_new_files({});
        pending_deletions_.clear();
        return unless_exit_chosen(error, Failure{kExitFileError, "Error writing output file:\n%s",
                                                 error_text(error) + "\n", true});
    }
    std::vector<NewFile> failed;
    std::vector<NewFile> moved;
    int first_error = 0;
    bool exit_chosen = false;
    for (const NewFile& file : new_files_) {
        const std::string new_text = join_path(files_dir, file.name);
        // Whatever another program wrote to the original while it was
        // cleaned is kept; the new text, made from less, is not used.
        if (changed_meanwhile(file.backup_name, file.original)) {
            fs_.delete_file(new_text);
            std::erase_if(pending_deletions_, [&file](const PendingDeletion& pending) {
                return pending.name == file.backup_name;
            });
            left_files_.push_back(
                {LeftFile::Why::ChangedMeanwhile, file.name, give_name_back(file), {}});
            continue;
        }
        // After "Exit program" nothing more is tried: the rest wait.
        if (!exit_chosen) {
            const int error = try_move_file(fs_, new_text, file.name);
            if (error == 0) {
                moved.push_back(file);
                continue;
            }
            exit_chosen = is_exit_chosen(error);
            if (failed.empty()) first_error = error;
        }
        failed.push_back(file);
    }
    set_new_files(failed);
    // A file whose new text could not take its name is left as it was.
    for (const NewFile& file : failed)
        left_files_.push_back({LeftFile::Why::MoveFailed, file.name, give_name_back(file),
                               join_path(files_dir, file.name)});
    move_failed_ = !failed.empty();
    // The backups may go only once the renames that put the new files in
    // their place are on the disk.  When they cannot be forced there, the
    // originals take their names back and no backup goes.
    if (const int error = moved.empty() ? 0 : fs_.sync_directory(".")) {
        for (const NewFile& file : moved)
            fs_.rename_file(file.backup_name, file.name);
        pending_deletions_.clear();
        return unless_exit_chosen(error, Failure{kExitFileError, "Error writing output file:\n%s",
                                                 error_text(error) + "\n", true});
    }
    if (failed.empty()) return {};
    if (exit_chosen) return Failure::ending(kExitFileError);
    return move_failure(failed.front().name, first_error);
}

void ReplacementSet::delete_queued_backups() {
    for (auto it = pending_deletions_.rbegin(); it != pending_deletions_.rend(); ++it) {
        if (changed_meanwhile(it->name, it->original)) {
            left_files_.push_back({LeftFile::Why::ChangedMeanwhile, it->name, it->name, {}});
            continue;
        }
        fs_.set_attributes(it->name, static_cast<uint8_t>(it->attributes & ~kAttrReadOnly));
        fs_.delete_file(it->name);
    }
    pending_deletions_.clear();
    kept_originals_.clear();
    kept_backups_.clear();
}

}  // namespace zobrik
