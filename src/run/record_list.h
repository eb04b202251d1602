// The summary line and the record list ZOBRIK.LST.
//
// With -R the run records a title, a heading for every set that had files,
// the names of the changed files (or, with -C, the long-line reports) and the
// summary.  The list is written in the temporary directory and moved into
// the start directory when the run ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/failure.h"
#include "platform/file_handle.h"
#include "platform/file_system.h"

namespace zobrik {

struct Run;

inline constexpr const char* kRecordFileName = "ZOBRIK.LST";
inline constexpr const char* kRecordTitle = "Changed or Examined";

// ZOBRIK.LST while the run writes it.  Its text is gathered and written
// in large pieces; the first failure is kept (later writes are dropped)
// and told when the list is finished, so that a list cut short never
// takes the place of an older, complete one.
struct RecordList {
    std::string file_name;  // kRecordFileName with -R, else empty
    std::string path;       // where it is written: in the temporary directory
    std::unique_ptr<FileHandle> file;
    std::string pending;  // written, not yet passed to the file
    int error = 0;        // the first failure of a write (errno), or 0
    int column = 1;       // the column (1 to 5) of the next name on the line

    bool is_open() const { return file != nullptr; }
};

// Creates the list in the directory `dir` and writes its title line.
// Fails with code 2 ("Could not open record file:").
Status start_record_list(FileSystem& fs, RecordList& list, const std::string& dir,
                         const std::string& file_name, const std::string& title);

// Closes the list where it is, without moving it (the run ended early).
void drop_record_list(RecordList& list);

// "\n\n%s:\n" with the full path of the set's pattern.
void record_heading(RecordList& list, const std::string& heading);

// The text as it stands when it is not empty (a -C report line), else the
// name in the next of five columns.
void record_entry(RecordList& list, const std::string& name, const std::string& text);

// A file name in its 16-column slot of the record list and the progress
// line: padded with blanks, and a name that fills the slot or more is
// followed by one blank, so that the names can always be told apart.
std::string name_in_slot(const std::string& name);

// The summary line for the count ("examined" with -C, else "changed").
std::string summary_line(int64_t count, bool examined);

// Prints the centred summary, and with -R writes it into the record list,
// forces it to the disk, closes it and moves it into the current
// directory, where it replaces an older list.  Nothing at all when the
// count is -1 (the run ended before its files).  When a write, the sync,
// the close or the move of the list failed, it fails with "Could not write
// record file:" (the list's name and the system's reason), code 3; the
// list stays where it was written (the clean-up names the temporary
// directory) and an older one is left alone.
Status print_summary(Run& run);

}  // namespace zobrik
