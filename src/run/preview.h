// --diff: the run that cleans nothing.  Every file is cleaned into memory
// from its original, opened for reading only; a file that would change is
// shown as a unified diff of the original against the cleaned text, as
// `diff -u` prints it.  No file is written, renamed or deleted.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/failure.h"
#include "run/engine_glue.h"

namespace zobrik {

struct Run;

// The hunks of `before` against `after` with three lines of context, after
// the two header lines "--- `before_label`" and "+++ `after_label`"; empty
// when the texts are equal.  Lines are what ends in "\n"; a last line
// without one is followed by "\ No newline at end of file".
std::string unified_diff(std::string_view before, std::string_view after,
                         const std::string& before_label, const std::string& after_label);

// A moment as `diff -u` stamps a file: "2026-12-23 16:05:09.123456789 +0000",
// in local time.
std::string diff_time_stamp(int64_t seconds, long nanoseconds);

// Cleans the file `name` of the current directory into memory and prints
// its diff on the console when it would change.  The set's stop code and
// the engine's array size follow the answers as in a real clean.  A file
// that went away counts as unchanged.  Fails with code 2 when it cannot be
// opened, 3 when it cannot be read.
Result<FileCleanEnd> preview_file(Run& run, const std::string& name, int16_t& stop_code);

}  // namespace zobrik
