// The summary line and the record list ZOBRIK.LST.
//
// With -R the run records a title, a heading for every set that had files,
// the names of the changed files (or, with -C, the long-line reports) and the
// summary.  The list is written in the temporary directory and moved into
// the start directory when the run ends.
#pragma once

#include <cstdint>
#include <string>

#include "base/failure.h"
#include "platform/text_stream.h"

namespace zobrik {

struct Run;

inline constexpr const char* kRecordFileName = "ZOBRIK.LST";
inline constexpr const char* kRecordTitle = "Changed or Examined";

// ZOBRIK.LST while the run writes it.
struct RecordList {
    std::string file_name;  // kRecordFileName with -R, else empty
    std::string path;       // where it is written: in the temporary directory
    TextStream stream;
    int column = 1;  // the column (1 to 5) of the next name on the line
};

// Creates the list in the directory `dir` and writes its title line.
// Fails with code 2 ("Could not open record file:").
Status start_record_list(RecordList& list, const std::string& dir, const std::string& file_name,
                         const std::string& title);

// "\n\n%s:\n" with the full path of the set's pattern.
void record_heading(RecordList& list, const std::string& heading);

// The text as it stands when it is not empty (a -C report line), else the
// name in the next of five columns.
void record_entry(RecordList& list, const std::string& name, const std::string& text);

// The summary line for the count ("examined" with -C, else "changed").
std::string summary_line(int16_t count, bool examined);

// Prints the centred summary, and with -R writes it into the record list,
// closes it and moves it into the current directory.  Nothing at all when
// the count is -1 (the run ended before its files).
Status print_summary(Run& run);

}  // namespace zobrik
