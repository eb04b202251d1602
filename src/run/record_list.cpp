/*
 * Gathers the record list's text in memory, passes it to the file in pieces and at the end moves
 * the finished list into the current directory. The writing functions report no error: the first
 * one stays in the list until print_summary reads it. start_record_list has to come first, because
 * without an open file the writes do nothing.
 */
#include "run/record_list.h"

#include <algorithm>

#include "base/text_format.h"
#include "files/copy_move.h"
#include "files/file_failure.h"
#include "run/run.h"

namespace zobrik {

namespace {
constexpr int kRecordWidth = 70;
constexpr int kScreenWidth = 80;
constexpr std::size_t kWriteSize = 64 * 1024;

// Passes what is gathered to the file; a full disk stores less than it is
// given, which is a failure as well.
void write_pending(RecordList& list) {
    if (!list.file || list.pending.empty()) return;
    if (list.error == 0) {
        const IoCount put = list.file->write(list.pending.data(), list.pending.size());
        if (put.error != 0)
            list.error = put.error;
        else if (put.bytes < list.pending.size())
            list.error = disk_full_error();
    }
    // Emptied after a failure too, so a list that can no longer be written does not keep growing
    // in memory.
    list.pending.clear();
}

void record_write(RecordList& list, const std::string& text) {
    if (!list.file) return;
    list.pending += text;
    if (list.pending.size() >= kWriteSize) write_pending(list);
}

Failure record_failure(const RecordList& list, int error) {
    return failed_because(
        error, Failure{kExitFileError, "Could not write record file:\n%s", list.file_name});
}

}  // namespace

Status start_record_list(FileSystem& fs, RecordList& list, const std::string& dir,
                         const std::string& file_name, const std::string& title) {
    list.file_name = file_name;
    list.path = dir + "/" + file_name;
    list.pending.clear();
    list.error = 0;
    int error = 0;
    list.file = fs.open_write(list.path, 0666, error);
    if (!list.file)
        return failed_because(
            error, Failure{kExitCannotOpen, "Could not open record file:\n%s", list.path, true});
    // The name is cut at its first dot: ZOBRIK.LST gives ZOBRIK, and with the 19-character title
    // the indent is (70 - 19 - 6) / 2 = 22 blanks.
    const std::string name_part = file_name.substr(0, file_name.find('.'));
    // A title too long to centre starts at the margin (a negative width
    // would pad it on the other side).
    const int blanks = std::max(
        0, (kRecordWidth - static_cast<int>(title.size()) - static_cast<int>(name_part.size())) / 2);
    record_write(list,
                 format_text("%*sFiles %s by %s\n", blanks, "", title.c_str(), name_part.c_str()));
    list.column = 1;
    return {};
}

void drop_record_list(RecordList& list) {
    // Once print_summary has closed the list there is no file, and both steps do nothing;
    // Run::finish can therefore call this on every ending.
    write_pending(list);
    if (list.file) list.file->close();
    list.file.reset();
}

void record_heading(RecordList& list, const std::string& heading) {
    record_write(list, format_text("\n\n%s:\n", heading.c_str()));
    list.column = 1;
}

void record_entry(RecordList& list, const std::string& name, const std::string& text) {
    if (!text.empty()) {
        record_write(list, text);
    } else if (list.column == 5) {
        // Four slots of 16 and a last one of 15 fill a line of 79 characters, as long as no name
        // overflows its slot.
        record_write(list, format_text("%-15s\n", name.c_str()));
        list.column = 1;
    } else {
        record_write(list, name_in_slot(name));
        ++list.column;
    }
}

std::string name_in_slot(const std::string& name) {
    constexpr std::size_t kSlot = 16;
    if (name.size() >= kSlot) return name + " ";
    return name + std::string(kSlot - name.size(), ' ');
}

std::string summary_line(int64_t count, bool examined) {
    if (count == 0)
        return std::string("*** No files were ") + (examined ? "examined! ***" : "changed! ***");
    if (count == 1) return std::string("One file was ") + (examined ? "examined." : "changed.");
    return std::to_string(count) + " files were " + (examined ? "examined." : "changed.");
}

Status print_summary(Run& run) {
    if (run.file_count == -1) return {};
    const std::string line = summary_line(run.file_count, run.settings.count_only);
    const int blanks = std::max(0, (kScreenWidth - static_cast<int>(line.size())) / 2);
    run.ui.console.write(format_text("\n%*s%s\n", blanks, "", line.c_str()));
    RecordList& list = run.record;
    if (!run.settings.record_changes || !list.is_open()) return {};
    record_write(list, format_text("\n\n%*s%s\n", blanks, "", line.c_str()));
    write_pending(list);
    int error = list.error;
    // An earlier write error skips the sync but not the close, and the first error is the one
    // reported.
    if (error == 0) error = list.file->sync();
    const int closed = list.file->close();
    if (error == 0) error = closed;
    list.file.reset();
    // The target is a bare name, so the caller must already have changed to the directory that is
    // to receive the list.
    if (error == 0)
        error = try_move_file(run.fs, list.path, list.file_name, MoveMode::ReplaceExisting);
    if (error != 0) return record_failure(list, error);
    return {};
}

}  // namespace zobrik
