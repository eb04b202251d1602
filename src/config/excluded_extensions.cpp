#include "config/excluded_extensions.h"

#include <algorithm>

#include "base/ascii.h"

namespace zobrik {

namespace {

bool has_wildcard(std::string_view entry) {
    return entry.find_first_of("?*") != std::string_view::npos;
}

int signed_byte(char c) {
    return static_cast<signed char>(c);
}

}  // namespace

ExcludedExtensions::ExcludedExtensions(std::vector<std::string> entries)
    : sorted_(std::move(entries)) {
    std::sort(sorted_.begin(), sorted_.end());
    for (const std::string& entry : sorted_)
        if (has_wildcard(entry)) wildcards_.push_back(entry);
}

// The list is sorted by byte value, which a binary search can walk only for
// entries without wildcards: "*" and "?" sort before the letters, so an entry
// such as ?XE would lie where a search for EXE never looks.  The few wildcard
// entries are therefore tried one by one.
bool ExcludedExtensions::contains(const std::string& extension) const {
    if (std::binary_search(sorted_.begin(), sorted_.end(), extension)) return true;
    for (const std::string& entry : wildcards_)
        if (compare_extension(extension, entry) == 0) return true;
    return false;
}

int compare_extension(std::string_view extension, std::string_view entry) {
    for (std::size_t i = 0;; ++i) {
        const bool extension_left = i < extension.size();
        const bool entry_left = i < entry.size();
        if (entry_left && entry[i] == '*') return 0;
        if (!extension_left && !entry_left) return 0;
        if (!entry_left) return signed_byte(extension[i]);
        if (!extension_left) {
            if (entry[i] == '?') continue;
            return -signed_byte(entry[i]);
        }
        if (entry[i] == '?' || entry[i] == extension[i]) continue;
        return signed_byte(extension[i]) - signed_byte(entry[i]);
    }
}

std::string_view file_extension(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    return name.substr(dot + 1);
}

bool is_excluded(std::string_view name, const ExcludedExtensions& excluded) {
    const std::string_view found = file_extension(name);
    if (found.empty() || excluded.empty()) return false;
    std::string extension(found);
    std::transform(extension.begin(), extension.end(), extension.begin(), ascii_upper);
    return excluded.contains(extension);
}

}  // namespace zobrik
