// A file handle over a text in memory, for the tests of what reads a file:
// read at most `step` bytes at a time, and failing every read with `error`
// once `good` bytes have been read.  Writes are taken and kept.
#pragma once

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>

#include "platform/file_handle.h"

namespace zobrik::test {

class MemoryFile final : public FileHandle {
  public:
    static constexpr std::size_t kAll = std::string::npos;

    explicit MemoryFile(std::string_view text, std::size_t step = kAll, std::size_t good = kAll,
                        int error = EIO)
        : rest_(text), step_(step), good_(good), error_(error) {}
    IoCount read(char* buffer, std::size_t size) override {
        if (good_ == 0) return {0, error_};
        const std::size_t n = std::min({size, rest_.size(), step_, good_});
        std::copy_n(rest_.data(), n, buffer);
        rest_.remove_prefix(n);
        if (good_ != kAll) good_ -= n;
        return {n, 0};
    }
    IoCount write(const char* data, std::size_t size) override {
        written.append(data, size);
        return {size, 0};
    }
    int sync() override { return 0; }
    int close() override { return 0; }
    const std::string& path() const override { return name_; }

    std::string written;

  private:
    std::string_view rest_;
    std::size_t step_;
    std::size_t good_;
    int error_;
    std::string name_;
};

}  // namespace zobrik::test
