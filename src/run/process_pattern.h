// One set of files: those that match one pattern in the current directory.
#pragma once

#include <string>

#include "base/failure.h"

namespace zobrik {

struct Run;

// Cleans (or with -C counts) every file of the set that passes the date
// and extension filters, then moves the new files into place and deletes
// the backups queued for deletion.  Fails with codes 2, 3, 5 and 10.
Status process_pattern(Run& run, const std::string& pattern);

// The number of lines of work_file.input_stream wider than MaxLineLength,
// and the line number of the first of them (0 when there is none).  A file
// that is not text has none.
int count_long_lines(int& first_long_line);

// Opens the input, and the output unless its path is empty.  Fails with
// code 2 when either cannot be opened.
Status open_work_files(const std::string& input_path, const std::string& output_path);

// Asked by the text engine once per line: -1 to go on, or an InFileAnswer.
// A stop signal answers "Stop"; an interrupt asks the in-file question.
int poll_interrupt_in_file();

// Asked before each file: a stop signal acts as "Stop" (the run then ends
// with code 5); an interrupt asks the between-files question.
Status poll_interrupt_between_files(Run& run);

}  // namespace zobrik
