#include "run/preview.h"

#include <ctime>
#include <memory>
#include <vector>

#include <dtl/dtl.hpp>

#include "base/text_format.h"
#include "files/directories.h"
#include "files/file_failure.h"
#include "platform/file_handle.h"
#include "platform/file_system.h"
#include "run/progress.h"
#include "run/run.h"

namespace zobrik {

namespace {

constexpr std::size_t kContext = 3;  // lines of context around a change, as diff -u

// The lines of a text, each with its "\n" (the last may lack one).
std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, stop - start));
        start = stop;
    }
    return lines;
}

enum class Edit { Common, Delete, Add };

// The range of a hunk as diff -u writes it: "start,count", or "start"
// alone for one line; an empty range names the line before it.
std::string hunk_range(std::size_t first, std::size_t count) {
    if (count == 1) return std::to_string(first + 1);
    return std::to_string(count == 0 ? first : first + 1) + "," + std::to_string(count);
}

void append_line(std::string& out, char mark, std::string_view line) {
    out += mark;
    out += line;
    if (line.empty() || line.back() != '\n') out += "\n\\ No newline at end of file\n";
}

// The file's name as the user wrote it from the start directory: relative
// to it when it lies below, else the full path.
std::string label_of(Run& run, const std::string& name) {
    const std::string full = full_path_of(run.fs, name);
    std::string start = run.start_dir;
    if (start.empty() || start.back() != '/') start += '/';
    if (full.size() > start.size() && full.compare(0, start.size(), start) == 0)
        return full.substr(start.size());
    return full;
}

}  // namespace

std::string unified_diff(std::string_view before, std::string_view after,
                         const std::string& before_label, const std::string& after_label) {
    const std::vector<std::string_view> old_lines = lines_of(before);
    const std::vector<std::string_view> new_lines = lines_of(after);
    dtl::Diff<std::string_view, std::vector<std::string_view>> diff(old_lines, new_lines);
    diff.compose();

    std::vector<Edit> edits;
    for (const auto& [line, info] : diff.getSes().getSequence()) {
        (void)line;
        edits.push_back(info.type == dtl::SES_COMMON   ? Edit::Common
                        : info.type == dtl::SES_DELETE ? Edit::Delete
                                                       : Edit::Add);
    }

    std::string out;
    // Where each edit stands in the two texts.
    std::vector<std::size_t> old_at(edits.size() + 1), new_at(edits.size() + 1);
    for (std::size_t k = 0; k < edits.size(); ++k) {
        old_at[k + 1] = old_at[k] + (edits[k] != Edit::Add);
        new_at[k + 1] = new_at[k] + (edits[k] != Edit::Delete);
    }

    std::size_t k = 0;
    while (k < edits.size()) {
        if (edits[k] == Edit::Common) {
            ++k;
            continue;
        }
        // A hunk: from this change on, every change that follows after no
        // more than twice the context of common lines, and the context
        // around them.
        const std::size_t begin = k >= kContext ? k - kContext : 0;
        std::size_t last = k;  // the last change of the hunk
        for (std::size_t j = k + 1; j < edits.size() && j <= last + 2 * kContext + 1; ++j)
            if (edits[j] != Edit::Common) last = j;
        const std::size_t end = std::min(edits.size(), last + 1 + kContext);

        if (out.empty()) out = "--- " + before_label + "\n+++ " + after_label + "\n";
        out += "@@ -" + hunk_range(old_at[begin], old_at[end] - old_at[begin]) + " +" +
               hunk_range(new_at[begin], new_at[end] - new_at[begin]) + " @@\n";
        for (std::size_t j = begin; j < end;) {
            if (edits[j] == Edit::Common) {
                append_line(out, ' ', old_lines[old_at[j]]);
                ++j;
                continue;
            }
            // One run of changes: its deleted lines first, then its added ones.
            std::size_t run_end = j;
            while (run_end < end && edits[run_end] != Edit::Common)
                ++run_end;
            for (std::size_t m = j; m < run_end; ++m)
                if (edits[m] == Edit::Delete) append_line(out, '-', old_lines[old_at[m]]);
            for (std::size_t m = j; m < run_end; ++m)
                if (edits[m] == Edit::Add) append_line(out, '+', new_lines[new_at[m]]);
            j = run_end;
        }
        k = end;
    }
    return out;
}

std::string diff_time_stamp(int64_t seconds, long nanoseconds) {
    const std::time_t moment = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (const std::tm* converted = std::localtime(&moment)) local = *converted;
    char date[32], zone[8];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &local);
    std::strftime(zone, sizeof zone, "%z", &local);
    return format_text("%s.%09ld %s", date, nanoseconds, zone);
}

Result<FileCleanEnd> preview_file(Run& run, const std::string& name, int16_t& stop_code) {
    run.progress.show_progress_entry(name);
    int error = 0;
    std::unique_ptr<FileHandle> file = run.fs.open_read(name, error);
    if (!file) {
        run.progress.erase_progress_entry();
        if (is_missing_error(error)) return FileCleanEnd{};
        return failed_because(
            error, Failure{kExitCannotOpen, "Could not open input file:\n%s", name, true, {}});
    }
    std::string original;
    if (const int read_error = read_to_end(*file, original); read_error != 0)
        return read_failure(read_error);
    (void)file->close();

    std::string cleaned;
    const Result<FileCleanEnd> end = clean_text_in_memory(run, original, cleaned, stop_code);
    run.progress.erase_progress_entry();
    if (!end || !end->changed) return end;

    FileStatus status;
    const std::string label = label_of(run, name);
    std::string old_label = label, new_label = label;
    // The original's last-write time, and the cleaned text's: now.
    if (run.fs.file_status(name, status) == 0)
        old_label.append("\t").append(
            diff_time_stamp(status.modified.seconds, status.modified.nanoseconds));
    std::timespec now{};
    if (std::timespec_get(&now, TIME_UTC) == TIME_UTC)
        new_label.append("\t").append(diff_time_stamp(now.tv_sec, now.tv_nsec));

    // No name is kept on the progress line here: the diff starts a line.
    run.ui.console.write(unified_diff(original, cleaned, old_label, new_label));
    return end;
}

}  // namespace zobrik
