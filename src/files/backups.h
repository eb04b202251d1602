// Backup names.
//
// A file is never rewritten in place: its original is renamed to a free
// backup name in its own directory first (file_in_work.h), and the backup
// keeps everything the original had, since it is the same file.
#pragma once

#include <string>

#include "base/failure.h"
#include "platform/file_system.h"

namespace zobrik {

// A name that no entry of the directory has: the file's name with the
// extension BAK, or a numbered variant (REPORT0.BAK, CAPTUR10.BAK, ...).
// Fails with "Could not find an available backup name for:" (the name,
// centred), code 5, when every number has been tried.
Result<std::string> find_backup_name(FileSystem& fs, const std::string& name);

}  // namespace zobrik
