/*
 * Runs a directory search in two stages: find_first collects the matching names into the state's
 * listing, and find_next walks that listing and looks each name up on disk as it is handed out.
 * Names are matched in the first stage; the filter by kind and attribute mask comes in the second,
 * in take_entry, which also fills in the entry fields. All that passes between the calls lives in
 * the FindState, so searches with a state each do not disturb one another.
 */
#include "platform/find_files.h"

#include <dirent.h>
#include <errno.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/dos_errors.h"
#include "platform/file_times.h"

namespace zobrik {

namespace {

char fold(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

// Compares bytes, so a UTF-8 letter of two bytes needs two question marks.
bool match_plain(std::string_view pattern, std::string_view name) {
    // Greedy match with one back-up point: the last "*" seen.
    std::size_t p = 0, n = 0, star = std::string_view::npos, star_name = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            star_name = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || fold(pattern[p]) == fold(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            // The last star takes in one more byte and the rest is tried again: with *ab against
            // aab, b fails on the second a, the star takes the first a, and ab then matches.
            p = star + 1;
            n = ++star_name;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool has_wildcard(std::string_view pattern) {
    return pattern.find_first_of("*?") != std::string_view::npos;
}

// Fills the entry fields from the file's status; false when the entry is
// not one the search may give.
bool take_entry(FindState& state, const std::string& name) {
    struct stat status {};
    const std::string path = state.directory + name;
    // lstat describes a link itself, so a link ends in the refusing branch below even when it
    // points to a regular file.
    if (::lstat(path.c_str(), &status) != 0) return false;
    uint8_t attributes = 0;
    if (S_ISREG(status.st_mode)) {
        attributes = kAttrArchive;
    } else if (S_ISDIR(status.st_mode)) {
        if (!(state.mask & kAttrDirectory)) return false;
        attributes = kAttrDirectory;
    } else {
        return false;
    }
    if (!(status.st_mode & S_IWUSR)) attributes |= kAttrReadOnly;
    if (name[0] == '.') {
        if (!(state.mask & kAttrHidden)) return false;
        attributes |= kAttrHidden;
    }
    // The state is written only from here on, so a refused entry leaves the fields of the one
    // before it.
    DosStamp stamp = dos_stamp_of(status.st_mtim.tv_sec);
    state.attributes = attributes;
    state.date = stamp.date;
    state.time = stamp.time;
    state.size = static_cast<int64_t>(status.st_size);
    state.name = name;
    state.permissions = status.st_mode & 07777;
    state.owner = status.st_uid;
    state.group = status.st_gid;
    return true;
}

}  // namespace

bool wildcard_match(std::string_view pattern, std::string_view name) {
    if (match_plain(pattern, name)) return true;
    // For *.* the second try is with * alone, which matches README.
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
        name.find('.') == std::string_view::npos)
        return match_plain(pattern.substr(0, pattern.size() - 2), name);
    return false;
}

int find_first(const std::string& pattern, uint8_t mask, FindState& state) {
    const std::size_t slash = pattern.rfind('/');
    state.directory = slash == std::string::npos ? std::string() : pattern.substr(0, slash + 1);
    state.name_pattern = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
    state.mask = mask;
    state.listing.clear();
    state.next = 0;
    state.size = 0;  // started, even when nothing is found

    // A name without wildcards that exists as given needs no listing.
    struct stat status {};
    // When lstat fails the directory is still listed, as the name may exist in another case.
    if (!has_wildcard(state.name_pattern) && !state.name_pattern.empty() &&
        ::lstat((state.directory + state.name_pattern).c_str(), &status) == 0) {
        state.listing.push_back(state.name_pattern);
    } else {
        DIR* dir = ::opendir(state.directory.empty() ? "." : state.directory.c_str());
        if (!dir) return kDosPathNotFound;
        while (dirent* entry = ::readdir(dir)) {
            std::string_view name = entry->d_name;
            if (name == "." || name == "..") continue;
            // As the shell does: a dot name (.git, .bashrc) is matched only
            // by a pattern that begins with "." itself.
            if (name.front() == '.' && state.name_pattern.rfind('.', 0) != 0) continue;
            if (wildcard_match(state.name_pattern, name)) state.listing.emplace_back(name);
        }
        ::closedir(dir);
        // readdir promises no order.
        std::sort(state.listing.begin(), state.listing.end());
    }
    return find_next(state);
}

int find_next(FindState& state) {
    while (state.next < state.listing.size()) {
        // The position moves on before the check, so a refused name is not tried again.
        const std::string name = state.listing[state.next++];
        if (take_entry(state, name)) return 0;
    }
    return kDosNoMoreFiles;
}

}  // namespace zobrik
