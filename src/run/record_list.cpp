#include "run/record_list.h"

#include "config/settings.h"
#include "dialogs/fatal_error.h"
#include "files/copy_move.h"
#include "files/directories.h"
#include "run/files_glue.h"
#include "run/run_end.h"
#include "run/text_format.h"
#include "run/ui_glue.h"

namespace zobrik {

RecordList record_list;

namespace {
constexpr int kRecordWidth = 70;
constexpr int kScreenWidth = 80;

std::string record_path(const std::string& file_name) {
    return run_temp_dir() + "/" + file_name;
}
}  // namespace

void start_record_list(const std::string& file_name, const std::string& title) {
    record_list.file_name = file_name;
    const std::string path = record_path(file_name);
    if (!record_list.stream.open_write(path, 0666)) {
        fatal_error("Could not open record file:\n%s", path, true);
        end_run(kExitCannotOpen);
    }
    const std::string name_part = file_name.substr(0, file_name.find('.'));
    const int blanks =
        (kRecordWidth - static_cast<int>(title.size()) - static_cast<int>(name_part.size())) / 2;
    record_list.stream.write(
        format_text("%*sFiles %s by %s\n", blanks, "", title.c_str(), name_part.c_str()));
    record_list.column = 1;
}

void record_heading(const std::string& heading) {
    record_list.stream.write(format_text("\n\n%s:\n", heading.c_str()));
    record_list.column = 1;
}

void record_entry(const std::string& name, const std::string& text) {
    if (!text.empty()) {
        record_list.stream.write(text);
    } else if (record_list.column == 5) {
        record_list.stream.write(format_text("%-15s\n", name.c_str()));
        record_list.column = 1;
    } else {
        record_list.stream.write(format_text("%-16s", name.c_str()));
        ++record_list.column;
    }
}

std::string summary_line(int16_t count, bool examined) {
    if (count == 0)
        return std::string("*** No files were ") + (examined ? "examined! ***" : "changed! ***");
    if (count == 1) return std::string("One file was ") + (examined ? "examined." : "changed.");
    return format_text("%d files were ", count) + (examined ? "examined." : "changed.");
}

void print_summary(int16_t count) {
    if (count == -1) return;
    const std::string line = summary_line(count, settings.count_only != 0);
    const int blanks = (kScreenWidth - static_cast<int>(line.size())) / 2;
    process_console().write(format_text("\n%*s%s\n", blanks, "", line.c_str()));
    if (!settings.record_changes || !record_list.stream.is_open()) return;
    record_list.stream.write(format_text("\n\n%*s%s\n", blanks, "", line.c_str()));
    record_list.stream.close(true);
    end_run_unless(move_file(run_file_system(), record_path(record_list.file_name),
                             record_list.file_name));
}

}  // namespace zobrik
