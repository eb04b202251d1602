// The DOS file services that run control and file management use.
//
// Directory searches go through a FindState (platform/find_files.h) with one
// call that starts a search or continues it.  The handle services are DOS
// interrupt 21h calls through soft_interrupt; each returns 0 on success or
// the DOS error code (99 when DOS failed without one).
#pragma once

#include <cstdint>

#include "platform/find_files.h"

namespace zobrik {

// Marks the record as not started: the next find_entry begins a new search.
void reset_find(FindState& state);

// Begins the search (while the record is not started) or continues it; the
// pattern and mask count only when it begins.  0 when an entry was found.
int find_entry(const char* pattern, uint8_t mask, FindState& state);

// Access modes 0 read, 1 write, 2 read and write; any other mode returns -1
// without asking DOS.
int dos_open_file(const char* path, int access_mode, int& handle);
int dos_create_file(const char* path, uint16_t attributes, int& handle);
int dos_close_file(int handle);
int dos_read_file(int handle, void* buffer, uint16_t count, uint16_t& got);
int dos_write_file(int handle, const void* buffer, uint16_t count, uint16_t& put);
int dos_get_file_time(int handle, uint16_t& date, uint16_t& time);
int dos_set_file_time(int handle, uint16_t date, uint16_t time);
// Forces the file's data to the disk (DOS 68h, commit file).
int dos_commit_file(int handle);

}  // namespace zobrik
