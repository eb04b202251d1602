/*
 * Defines two shared globals, both returned to their default-constructed values together.
 */
#include "config/settings.h"

namespace zobrik {

RunSettings settings;
TextLists text_lists;

void reset_settings() {
    settings = RunSettings{};
    text_lists = TextLists{};
}

}  // namespace zobrik
