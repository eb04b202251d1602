#include "files/backups.h"

#include <algorithm>

#include "dialogs/fatal_error.h"
#include "files/copy_move.h"
#include "files/directories.h"
#include "platform/file_system.h"
#include "run/run_end.h"

namespace zobrik {

Replacement replacement;

namespace {

constexpr unsigned kOwnerWrite = 0200;
constexpr unsigned kPermissionBits = 0777;
constexpr long kLastBackupNumber = 9999999;
// Names of up to eight characters before the extension keep that length
// when a number is added (REPORT.TXT, REPOR100.BAK); longer names simply
// take the number after them.
constexpr std::size_t kShortName = 8;

bool name_taken(const std::string& name) {
    return path_kind(name, false) != PathKind::Missing;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string find_backup_name(const std::string& name) {
    // The extension starts at the last "." of the file-name part, but a
    // leading "." (.profile) starts none.
    std::string candidate = name;
    const std::size_t part = name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1;
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > part)
        candidate.replace(dot, std::string::npos, ".BAK");
    else
        candidate += ".BAK";
    if (!name_taken(candidate)) return candidate;

    const std::string directory = candidate.substr(0, part);
    const std::string base = candidate.substr(part);
    const std::size_t length = base.size() - 4;  // characters before ".BAK"
    long number = 0;
    std::size_t cut = length;
    std::size_t limit = length <= kShortName ? kShortName : std::string::npos;
    if (length == kShortName) {
        // A full name that ends in digits counts on from them (CAPTURE1 ->
        // CAPTURE2), so the numbered backups keep its own numbering.
        std::size_t first_digit = kShortName;
        while (first_digit > 1 && is_digit(base[first_digit - 1]))
            --first_digit;
        number = first_digit < kShortName
                     ? std::stol(base.substr(first_digit, kShortName - first_digit)) + 1
                     : 1;
    }
    while (name_taken(candidate)) {
        if (number > kLastBackupNumber) {
            fatal_error("Could not find an available backup name for:\n%s", name, true);
            end_run(kExitUserStop);
        }
        const std::string digits = std::to_string(number);
        if (limit != std::string::npos && cut + digits.size() > limit) cut = limit - digits.size();
        candidate = directory + base.substr(0, cut) + digits + ".BAK";
        ++number;
    }
    return candidate;
}

bool set_aside_original(const std::string& name) {
    // The backup name is checked and taken in one step, so a file that
    // appeared under it meanwhile is never replaced.
    for (int attempt = 0;; ++attempt) {
        const std::string backup = find_backup_name(name);
        const int error = rename_file_no_replace(name, backup);
        if (error == 0) {
            replacement.in_work = true;
            replacement.name = name;
            replacement.backup_name = backup;
            replacement.output_path = run_dirs.temp_files_dir + "/" + file_name_part(name);
            return true;
        }
        if (is_missing_error(error) && path_kind(name, false) == PathKind::Missing) return false;
        if (!is_exists_error(error) || attempt == 10) {
            fatal_error("Could not rename this file to its backup name:\n%s", name, true);
            end_run(kExitCannotOpen);
        }
    }
}

int restore_original() {
    if (!replacement.in_work) return 0;
    delete_file(replacement.output_path);
    const int error = rename_file_no_replace(replacement.backup_name, replacement.name);
    replacement.in_work = false;
    return error;
}

void keep_new_file(const FindState& original) {
    set_ownership(replacement.output_path, original.owner, original.group);
    set_permissions(replacement.output_path,
                    (original.permissions & kPermissionBits) | kOwnerWrite);
    replacement.new_files.push_back({file_name_part(replacement.name), replacement.backup_name});
    replacement.in_work = false;
}

void queue_backup_deletion(const std::string& backup_name, uint8_t attributes) {
    replacement.pending_deletions.push_back({backup_name, attributes});
}

void move_new_files_back() {
    if (replacement.new_files.empty()) return;
    // One sync for the whole set, rather than one per file, makes every new
    // text safe on the disk before the first of them takes a name.
    if (const int error = sync_file_system(run_dirs.temp_files_dir); error != 0) {
        for (const NewFile& file : replacement.new_files) {
            delete_file(run_dirs.temp_files_dir + "/" + file.name);
            rename_file_no_replace(file.backup_name, file.name);
        }
        replacement.new_files.clear();
        replacement.pending_deletions.clear();
        std::string reason = error_text(error);
        reason += '\n';
        fatal_error("Error writing output file:\n%s", reason, true);
        end_run(kExitFileError);
    }
    std::vector<NewFile> failed;
    for (const NewFile& file : replacement.new_files) {
        if (!try_move_file(run_dirs.temp_files_dir + "/" + file.name, file.name))
            failed.push_back(file);
    }
    replacement.new_files = failed;
    // The backups may go only once the renames that put the new files in
    // their place are on the disk.
    sync_directory(".");
    if (!failed.empty()) {
        replacement.move_failed = true;
        fatal_error("Problem copying to %s", failed.front().name, false);
        end_run(kExitFileError);
    }
}

void delete_queued_backups() {
    auto& queue = replacement.pending_deletions;
    for (auto it = queue.rbegin(); it != queue.rend(); ++it) {
        set_attributes(it->name, static_cast<uint8_t>(it->attributes & ~kAttrReadOnly));
        delete_file(it->name);
    }
    queue.clear();
}

}  // namespace zobrik
