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

// Asked by the text engine once per line: -1 to go on, or an InFileAnswer.
// A stop signal answers "Stop"; an interrupt asks the in-file question.
int poll_interrupt_in_file(Run& run);

// Asked before each file: a stop signal acts as "Stop" (the run then ends
// with code 5); an interrupt asks the between-files question.
Status poll_interrupt_between_files(Run& run);

}  // namespace zobrik
