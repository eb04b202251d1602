// The file in work: its original set aside under its backup name while its
// new text is written into the workspace.
//
// At every moment the original's text is under its own name or its backup
// name.  The guard gives the original its name back unless the new text is
// kept (commit), so every way out of the work on a file, an early return or
// an unwinding, leaves the file as it was.
#pragma once

#include <optional>
#include <string>

#include "base/failure.h"
#include "files/backups.h"
#include "files/workspace.h"
#include "platform/file_system.h"

namespace zobrik {

// Transitional: in a namespace of its own while the text engine still has a
// type of the same name (its streams of the file in work).
namespace files {

class FileInWork {
  public:
    // Takes charge of a file whose original now stands under `backup_name`;
    // `original` is what the original was when it was set aside.
    FileInWork(FileSystem& fs, std::string name, std::string backup_name, std::string output_path,
               FileStatus original);
    FileInWork(FileInWork&& other) noexcept;
    FileInWork& operator=(FileInWork&&) = delete;
    FileInWork(const FileInWork&) = delete;
    // Unless committed or restored already: gives the original its name
    // back and deletes the new text.  A failure of that leaves the original's
    // text under the backup name; nothing is reported.
    ~FileInWork();

    const std::string& name() const { return name_; }                // its own name
    const std::string& backup_name() const { return backup_name_; }  // where the original is now
    const std::string& output_path() const { return output_path_; }  // its new text
    // The original as it was set aside: size, last-write time, permission
    // bits, owner, device and inode.
    const FileStatus& original() const { return original_; }
    // Neither committed nor restored yet.
    bool active() const { return active_; }

    // The new text is kept: the guard lets the file go, and the original
    // stays under its backup name.
    void commit() { active_ = false; }

    // Gives the original its name back now, then deletes the new text.
    // Fails with "Problem copying to %s" (the name), code 3, when the rename
    // back fails; the original's text then stays under the backup name, and
    // the new text in the workspace.
    Status restore();

  private:
    FileSystem* fs_;
    std::string name_;
    std::string backup_name_;
    std::string output_path_;
    FileStatus original_;
    bool active_ = true;
};

// Renames the file `name` (in the current directory) to a free backup name,
// never one whose new text waits in the workspace, and hands back the guard; its new text is to go to the workspace's FILES
// under the file's own name.  Nothing when the file is no longer there (it
// went away after the search found it).  Fails as find_backup_name does,
// or with "Could not rename this file to its backup name:" (the name,
// centred), code 2.  The backup name is taken by a rename that never
// replaces, so a file that appears under it meanwhile is never lost.
// `waiting` tells the names whose new texts wait in the workspace; without
// it, its FILES is looked at.
Result<std::optional<FileInWork>> set_aside_original(FileSystem& fs, const Workspace& workspace,
                                                     const std::string& name,
                                                     const ReservedName& waiting = {});

}  // namespace files

}  // namespace zobrik
