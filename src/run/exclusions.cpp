#include "run/exclusions.h"

#include <string>

#include "config/settings.h"

namespace zobrik {

std::string_view file_extension(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    return name.substr(dot + 1);
}

int compare_extension(std::string_view extension, std::string_view entry) {
    std::size_t i = 0;
    for (; i < extension.size() || i < entry.size(); ++i) {
        if (i >= entry.size()) return static_cast<signed char>(extension[i]);
        const char e = entry[i];
        if (e == '*') return 0;
        if (e == '?') {
            if (i < extension.size()) continue;
            // The extension has ended: the rest of the entry may only be
            // "?" (each matching the end) or a final "*".
            for (std::size_t j = i; j < entry.size(); ++j)
                if (entry[j] != '?' && entry[j] != '*') return -static_cast<signed char>(entry[j]);
            return 0;
        }
        const char x = i < extension.size() ? extension[i] : '\0';
        if (x != e) return static_cast<signed char>(x) - static_cast<signed char>(e);
    }
    return 0;
}

bool is_excluded(std::string_view name) {
    const std::string_view extension = file_extension(name);
    if (extension.empty() || text_lists.excluded_extensions.empty()) return false;
    std::string upper(extension);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    // Every entry is tried: entries with wildcards do not sort where the
    // extensions they match do, so a binary search could pass them by.
    for (const std::string& entry : text_lists.excluded_extensions)
        if (compare_extension(upper, entry) == 0) return true;
    return false;
}

}  // namespace zobrik
