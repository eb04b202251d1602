// Copying and moving files: how new files reach the data directory and the
// record list the start directory.
#pragma once

#include <string>

namespace zobrik {

inline constexpr int kCopySameFile = -1;  // source and destination are the same text
inline constexpr int kCopyNoMemory = -2;  // not even a 1024-byte buffer
inline constexpr int kCopyDiskFull = -3;  // a write stored fewer bytes than were read

// Copies a file through the DOS handle services with the largest buffer of
// 16384, 15360, ... 1024 bytes that memory allows.  The copy gets the
// source's date and time and is forced to the disk before it is closed; an
// existing destination is replaced.  0, one of the codes above, or the DOS
// error code of the failed open, create, read, write, commit or close.  A
// failed copy leaves no destination behind.
int copy_file(const std::string& source, const std::string& destination);

// Moves a file: renames it, or, when the two lie on different file systems,
// copies it under a unique hidden name beside the destination, gives the
// copy the source's permission bits and owner, renames it to the
// destination and deletes the source.  So the destination's name never
// holds part of a file.  True when the move succeeded.
bool try_move_file(const std::string& source, const std::string& destination);

// try_move_file, ending the run with "Problem copying to %s" and code 3 when
// the move fails.
void move_file(const std::string& source, const std::string& destination);

}  // namespace zobrik
