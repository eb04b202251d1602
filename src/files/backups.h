// Backup names.
//
// A file is never rewritten in place: its original is renamed to a free
// backup name in its own directory first (file_in_work.h), and the backup
// keeps everything the original had, since it is the same file.
#pragma once

#include <functional>
#include <string>

#include "base/failure.h"
#include "platform/file_system.h"

namespace zobrik {

// Names the directory lacks now but that are spoken for: a file of the set
// whose new text waits to take its name back.
using ReservedName = std::function<bool(const std::string& name)>;

// A name that no entry of the directory has and that is not reserved: the
// file's name with the extension BAK, or a numbered variant (REPORT0.BAK,
// CAPTUR10.BAK, ...).  Fails with "Could not find an available backup name
// for:" (the name, centred), code 5, when every number has been tried.
Result<std::string> find_backup_name(FileSystem& fs, const std::string& name,
                                     const ReservedName& reserved = {});

}  // namespace zobrik
