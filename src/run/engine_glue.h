// Where run control meets the text engine: the questions the engine asks
// inside a file, put to the user, and the files of one clean opened on the
// backup and the new file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/failure.h"
#include "text/engine.h"

namespace zobrik {

struct Run;

// The stop codes of a set of files.
inline constexpr int16_t kGoOn = 0;
inline constexpr int16_t kStopNow = 1;        // the file was abandoned unchanged; stop the run
inline constexpr int16_t kStopAfterFile = 3;  // the file was finished; stop the run after it

// What the engine asks inside the run's file in work, as run control
// answers it: the per-line poll (-1 to go on, or an InFileAnswer) and the
// Too Long Line question (a TooLongChoice; on Increase `array_size` holds
// the new size).  Tests give their own.
struct InFileQuestions {
    int (*poll)(Run& run);
    int (*too_long_line)(Run& run, uint16_t& array_size);
};

// The dialogs: the interrupt poll and the Too Long Line box.
const InFileQuestions& dialog_questions();

// What became of one file in the hands of the engine.
struct FileCleanEnd {
    bool changed = false;      // the new file is to replace the original
    bool clean_again = false;  // the arrays grew: the same file is cleaned again
};

// Cleans the backup into the new file with the run's settings, asking the
// run's questions.  `stop_code` is the set's: the answers of the in-file poll
// set it (1 stop now, 3 stop after this file, 0 after sKip file).  On
// "Increase size" the run's ArraySize grows.  Fails with code 2 when a file
// cannot be opened, 3 when it cannot be read or written.
Result<FileCleanEnd> clean_work_file(Run& run, const std::string& backup_path,
                                     const std::string& output_path, int16_t& stop_code);

// As clean_work_file, with the text in memory: `text` is cleaned into
// `cleaned` (the preview, which writes no file).
Result<FileCleanEnd> clean_text_in_memory(Run& run, std::string_view text, std::string& cleaned,
                                          int16_t& stop_code);

// The -C count of the file: its lines wider than MaxLineLength.  Fails with
// code 2 when the file cannot be opened, 3 when it cannot be read.
Result<LongLineCount> count_file_long_lines(Run& run, const std::string& path);

}  // namespace zobrik
