// Where run control meets the text engine: the engine's settings taken from
// the run's settings, the questions the engine asks put through the
// dialogs, and the files of one clean opened on the backup and the new
// file.
#pragma once

#include <string>

#include "text/engine.h"

namespace zobrik {

// The stop codes of a set of files.
inline constexpr int16_t kGoOn = 0;
inline constexpr int16_t kStopNow = 1;        // the file was abandoned unchanged; stop the run
inline constexpr int16_t kStopAfterFile = 3;  // the file was finished; stop the run after it

// The engine's slice of the run's settings and lists, as they stand now.
EngineSettings engine_settings_from_globals();

// What the engine asks inside a file, as run control answers it: the
// per-line poll (-1 to go on, or an InFileAnswer) and the Too Long Line
// question for the file of that name (a TooLongChoice; on Increase the run's
// ArraySize has grown).
struct InFileQuestions {
    int (*poll)(const std::string& file_name);
    int (*too_long_line)(const std::string& file_name);
};

// The dialogs: the interrupt poll and today's Too Long Line box.
const InFileQuestions& dialog_questions();

// What became of one file in the hands of the engine.
struct FileCleanEnd {
    bool changed = false;       // the new file is to replace the original
    bool clean_again = false;   // the arrays grew: the same file is cleaned again
};

// Cleans the backup into the new file.  `stop_code` is the set's: the
// answers of the in-file poll set it as they always have (1 stop now, 3 stop
// after this file, 0 after sKip file).  A file that cannot be opened, read
// or written ends the run with its message (codes 2 and 3).
FileCleanEnd clean_work_file(const std::string& backup_path, const std::string& output_path,
                             const std::string& file_name, const RuleList& rules,
                             const InFileQuestions& questions, int16_t& stop_code);

// The -C count of the file: its lines wider than MaxLineLength.  Ends the run
// when the file cannot be opened (code 2) or read (code 3).
LongLineCount count_file_long_lines(const std::string& path);

}  // namespace zobrik
