#include "files/file_in_work.h"

#include <utility>

#include "files/backups.h"
#include "files/directories.h"
#include "files/file_failure.h"

namespace zobrik::files {

namespace {
// Another run, or another program, may take the backup name between the
// search for it and the rename; the search is then made again.
constexpr int kRenameAttempts = 10;
}  // namespace

FileInWork::FileInWork(FileSystem& fs, std::string name, std::string backup_name,
                       std::string output_path, FileStatus original)
    : fs_(&fs),
      name_(std::move(name)),
      backup_name_(std::move(backup_name)),
      output_path_(std::move(output_path)),
      original_(original) {}

FileInWork::FileInWork(FileInWork&& other) noexcept
    : fs_(other.fs_),
      name_(std::move(other.name_)),
      backup_name_(std::move(other.backup_name_)),
      output_path_(std::move(other.output_path_)),
      original_(other.original_),
      active_(std::exchange(other.active_, false)) {}

FileInWork::~FileInWork() {
    if (active_) (void)restore();
}

Status FileInWork::restore() {
    if (!active_) return {};
    active_ = false;
    // The new text goes only once the original has its name back: should
    // another program have taken the backup away, the copy in the workspace
    // may be the only text left.
    if (const int error = fs_->rename_file_no_replace(backup_name_, name_); error != 0)
        return failed_because(error, Failure{kExitFileError, "Problem copying to %s", name_});
    fs_->delete_file(output_path_);
    return {};
}

Result<std::optional<FileInWork>> set_aside_original(FileSystem& fs, const Workspace& workspace,
                                                     const std::string& name,
                                                     const ReservedName& waiting_names) {
    // A name whose new text waits in the workspace is the set's: a backup
    // there would be replaced when that file is put in place.
    const ReservedName in_files = [&fs, &workspace](const std::string& candidate) {
        return fs.path_kind(join_path(workspace.files_dir(), file_name_part(candidate)), false) !=
               PathKind::Missing;
    };
    const ReservedName& waiting = waiting_names ? waiting_names : in_files;
    for (int attempt = 0;; ++attempt) {
        Result<std::string> backup = find_backup_name(fs, name, waiting);
        if (!backup) return std::move(backup).failure();
        const int error = fs.rename_file_no_replace(name, *backup);
        if (error == 0) {
            FileStatus original;
            fs.file_status(*backup, original);
            return std::optional<FileInWork>(
                std::in_place, fs, name, std::move(*backup),
                join_path(workspace.files_dir(), file_name_part(name)), original);
        }
        if (is_missing_error(error) && fs.path_kind(name, false) == PathKind::Missing)
            return std::optional<FileInWork>();
        if (!is_exists_error(error) || attempt == kRenameAttempts)
            return failed_because(
                error, Failure{kExitCannotOpen,
                               "Could not rename this file to its backup name:\n%s", name, true});
    }
}

}  // namespace zobrik::files
