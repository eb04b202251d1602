/*
 * Hands out zero-filled cell buffers and can make a chosen allocation fail.
 */
#include "windows/cell_buffers.h"

#include <new>

namespace zobrik {

namespace {
int allocations_left = -1;  // -1: no failure planned
}

void fail_allocation_after(int successes) {
    allocations_left = successes;
}

bool allocation_fails() {
    if (allocations_left < 0) return false;
    // With 2 planned, two succeed, the third fails, and the plan ends.
    if (allocations_left == 0) {
        allocations_left = -1;
        return true;
    }
    --allocations_left;
    return false;
}

uint16_t* allocate_cells(size_t count) {
    if (allocation_fails()) return nullptr;
    // An empty request still gets one cell, so null means failure.
    return new (std::nothrow) uint16_t[count == 0 ? 1 : count]();
}

void free_cells(uint16_t* cells) {
    delete[] cells;
}

}  // namespace zobrik
