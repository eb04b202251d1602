// One set of files: those that match one pattern in the current directory.
#pragma once

#include <cstdint>
#include <string>

#include "run/engine_glue.h"
#include "text/noise_rules.h"

namespace zobrik {

// Cleans (or with -C counts) every file of the set that passes the date
// and extension filters, then moves the new files into place and deletes
// the backups queued for deletion.  May end the run (codes 2, 3, 5, 10).
// `questions` are what the engine asks inside a file.
void process_pattern(const std::string& pattern, const RuleList& rules,
                     const InFileQuestions& questions = dialog_questions());

// Asked once per line of the file of that name: -1 to go on, or an InFileAnswer.
// A stop signal answers "Stop"; an interrupt asks the in-file question.
int poll_interrupt_in_file(const std::string& file_name);

// Asked before each file: a stop signal acts as "Stop" (the run ends with
// code 5); an interrupt asks the between-files question.
void poll_interrupt_between_files();

}  // namespace zobrik
