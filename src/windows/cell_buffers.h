// The memory of the window layer: window records, saved-cell buffers and
// shadow records.
//
// Every allocation of this layer goes through here, so that a failure can
// be answered the way the layer promises (a null box, a failed swap, no
// shadow) and tests can bring one about.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zobrik {

// A zero-filled buffer of `count` cells, or null when memory is short.
// Free it with free_cells.
uint16_t* allocate_cells(size_t count);
void free_cells(uint16_t* cells);

// Test seam: the allocation after `successes` more successful ones fails
// (the window records' and shadows' as well); -1 (the start) lets all succeed.
void fail_allocation_after(int successes);
// True when the seam says this allocation fails (used by the allocators).
bool allocation_fails();

}  // namespace zobrik
