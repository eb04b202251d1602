// Directory searches as run control makes them.
//
// A search goes through a FindState (platform/find_files.h) with one call
// that starts it or continues it, so a search needs no separate flag to
// tell whether it has begun.
#pragma once

#include <cstdint>

#include "platform/find_files.h"

namespace zobrik {

// Marks the record as not started: the next find_entry begins a new search.
void reset_find(FindState& state);

// Begins the search (while the record is not started) or continues it; the
// pattern and mask count only when it begins.  0 when an entry was found,
// otherwise the DOS code (18: no more files).
int find_entry(const char* pattern, uint8_t mask, FindState& state);

}  // namespace zobrik
