#include "files/file_services.h"

namespace zobrik {

void reset_find(FindState& state) {
    state.size = -1;
}

int find_entry(const char* pattern, uint8_t mask, FindState& state) {
    if (state.size < 0) return find_first(pattern, mask, state);
    return find_next(state);
}

}  // namespace zobrik
