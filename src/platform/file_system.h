// The standard file functions over the file system: renames, deletes,
// attributes, directories, the environment.
//
// Functions that can fail return 0 or the system's error number; the
// predicates below tell the few numbers apart that callers act on, and
// error_text gives the system's text for any of them.  A device error
// (read-only file system, I/O error, missing medium) is first offered to the
// device-error handler (text_stream.h), which may ask for a repeat.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zobrik {

enum class PathKind { Missing, RegularFile, Directory, Other };

// What a path names; with follow_links a link counts as what it points to,
// otherwise as Other.
PathKind path_kind(const std::string& path, bool follow_links);

// Renames a file; an existing `to` is replaced.
int rename_file(const std::string& from, const std::string& to);
// Renames a file only when no entry of the name `to` exists.
int rename_file_no_replace(const std::string& from, const std::string& to);
int delete_file(const std::string& path);

int make_directory(const std::string& path, unsigned mode);
int remove_directory(const std::string& path);
// Makes a new directory of mode 0700 whose name is `prefix` followed by
// characters that make it unique; `made` receives its path.
int make_private_directory(const std::string& prefix, std::string& made);
// Creates a new empty file of mode 0600 with a unique name that begins with
// `prefix`; `made` receives its path.
int make_unique_file(const std::string& prefix, std::string& made);

// Changes the current directory; a link in the path is followed.
int change_directory(const std::string& path);
// Enters the subdirectory `name` of the current directory, never through a link.
int enter_subdirectory(const std::string& name);
// The current directory as an absolute path, or empty when it cannot be read.
std::string current_directory();

// DOS attributes of a file (find_files.h): read-only, hidden, directory,
// archive.  Setting them changes only the read-only bit, which is the
// owner's write permission.
int get_attributes(const std::string& path, uint8_t& attributes);
int set_attributes(const std::string& path, uint8_t attributes);

struct FileOwnership {
    unsigned permissions = 0;  // mode & 07777
    unsigned owner = 0;
    unsigned group = 0;
};
int get_ownership(const std::string& path, FileOwnership& ownership);
int set_permissions(const std::string& path, unsigned permissions);
// Gives a file the owner and group; failures are ignored, as only the
// superuser may give a file away.
void set_ownership(const std::string& path, unsigned owner, unsigned group);

// Forces a directory's entries (the renames made in it) to the disk.
int sync_directory(const std::string& path);
// Forces everything written to the file system that holds `path` to the disk.
int sync_file_system(const std::string& path);

std::optional<std::string> environment_variable(const char* name);

bool is_cross_device_error(int error_number);
bool is_exists_error(int error_number);
bool is_missing_error(int error_number);
std::string error_text(int error_number);

}  // namespace zobrik
