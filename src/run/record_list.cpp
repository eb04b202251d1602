#include "run/record_list.h"

#include "base/text_format.h"
#include "files/copy_move.h"
#include "run/run.h"

namespace zobrik {

namespace {
constexpr int kRecordWidth = 70;
constexpr int kScreenWidth = 80;
}  // namespace

Status start_record_list(RecordList& list, const std::string& dir, const std::string& file_name,
                         const std::string& title) {
    list.file_name = file_name;
    list.path = dir + "/" + file_name;
    if (!list.stream.open_write(list.path, 0666))
        return Failure{kExitCannotOpen, "Could not open record file:\n%s", list.path, true, {}};
    const std::string name_part = file_name.substr(0, file_name.find('.'));
    const int blanks =
        (kRecordWidth - static_cast<int>(title.size()) - static_cast<int>(name_part.size())) / 2;
    list.stream.write(
        format_text("%*sFiles %s by %s\n", blanks, "", title.c_str(), name_part.c_str()));
    list.column = 1;
    return {};
}

void record_heading(RecordList& list, const std::string& heading) {
    list.stream.write(format_text("\n\n%s:\n", heading.c_str()));
    list.column = 1;
}

void record_entry(RecordList& list, const std::string& name, const std::string& text) {
    if (!text.empty()) {
        list.stream.write(text);
    } else if (list.column == 5) {
        list.stream.write(format_text("%-15s\n", name.c_str()));
        list.column = 1;
    } else {
        list.stream.write(format_text("%-16s", name.c_str()));
        ++list.column;
    }
}

std::string summary_line(int16_t count, bool examined) {
    if (count == 0)
        return std::string("*** No files were ") + (examined ? "examined! ***" : "changed! ***");
    if (count == 1) return std::string("One file was ") + (examined ? "examined." : "changed.");
    return format_text("%d files were ", count) + (examined ? "examined." : "changed.");
}

Status print_summary(Run& run) {
    if (run.file_count == -1) return {};
    const std::string line = summary_line(run.file_count, run.settings.count_only);
    const int blanks = (kScreenWidth - static_cast<int>(line.size())) / 2;
    run.ui.console.write(format_text("\n%*s%s\n", blanks, "", line.c_str()));
    RecordList& list = run.record;
    if (!run.settings.record_changes || !list.stream.is_open()) return {};
    list.stream.write(format_text("\n\n%*s%s\n", blanks, "", line.c_str()));
    list.stream.close(true);
    return move_file(run.fs, list.path, list.file_name, MoveMode::ReplaceExisting);
}

}  // namespace zobrik
