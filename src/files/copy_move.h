// Copying and moving files: how new files reach the data directory and the
// record list the start directory.
#pragma once

#include <string>

#include "base/failure.h"
#include "platform/file_system.h"

namespace zobrik {

inline constexpr int kCopySameFile = -1;  // source and destination are the same text
inline constexpr int kCopyNoMemory = -2;  // not even a 1024-byte buffer
inline constexpr int kCopyDiskFull = -3;  // a write stored fewer bytes than were read

// Copies a file with the largest buffer of 16384, 15360, ... 1024 bytes
// that memory allows.  The copy gets the source's last-write time (to the
// two seconds of a DOS directory entry) and is
// forced to the disk before it is closed; an existing destination is
// replaced.  0, one of the codes above, or the errno of the failed open,
// read, write, sync or close (ECANCELED: the user chose "Exit program" on a
// device error).  A failed copy leaves no destination behind; the source is
// never changed.
int copy_file(FileSystem& fs, const std::string& source, const std::string& destination);

enum class MoveMode {
    KeepExisting,     // a destination that exists is a failed move (EEXIST)
    ReplaceExisting,  // it is replaced (the record list's older self)
};

// Moves a file: renames it, or, when the two lie on different file systems,
// copies it under a unique hidden name beside the destination, gives the
// copy the source's permission bits and owner, renames it to the
// destination and deletes the source.  So the destination's name never
// holds part of a file.  0, or what copy_file gives, or the errno of the
// step that failed.
int try_move_file(FileSystem& fs, const std::string& source, const std::string& destination,
                  MoveMode mode = MoveMode::KeepExisting);

// try_move_file as a Status: "Problem copying to %s" (the destination),
// code 3, when the move fails.
Status move_file(FileSystem& fs, const std::string& source, const std::string& destination,
                 MoveMode mode = MoveMode::KeepExisting);

// The failure of a move to `destination` that failed with `error` (the
// user's own ending when the error says "Exit program").
Failure move_failure(const std::string& destination, int error);

}  // namespace zobrik
