/*
 * Makes a uniquely named directory that lives as long as its ScopedTempDir object, and gives tests
 * helpers that read, write and look for whole files.
 */
#include "support/scoped_temp_dir.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zobrik::test {

ScopedTempDir::ScopedTempDir() {
    std::string base = std::filesystem::temp_directory_path().string() + "/zobrik-test-XXXXXX";
    // mkdtemp overwrites the six X's in place, so `base` holds the real name only after this call.
    if (!mkdtemp(base.data())) throw std::runtime_error("mkdtemp failed");
    path_ = base;
}

ScopedTempDir::~ScopedTempDir() {
    std::error_code ignored;
    // Tests may leave read-only entries behind; make them removable first.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // This comes before the iterator moves on, because a directory has to be readable before
        // it can be entered.
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(path_, ignored);
}

std::string ScopedTempDir::file(const std::string& name) const {
    return path_ + "/" + name;
}

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    // An empty file sets the fail bit on `text` here, but the result is still the empty string.
    text << in.rdbuf();
    return text.str();
}

bool file_exists(const std::string& path) {
    std::error_code ignored;
    // symlink_status does not follow links, so a dangling link counts as existing.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

}  // namespace zobrik::test
