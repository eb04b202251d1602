// The record list and the summary line.  The input is two bytes of a count,
// a title, then entries, each ended by a newline: "h" and a set's heading,
// "n" and a file name, "t" and a -C report line.  Checked: the title line is
// centred; the names stand in five columns of 16, in their order, each
// parted from the next, so that a line of 8.3 names fits 79 columns; report
// lines and headings stand as they are; the summary reads back its count.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "platform/device_errors.h"
#include "platform/file_system.h"
#include "run/record_list.h"

namespace zobrik::fuzz {
namespace {

// One directory for the whole run: the list is written there again for each input.
const std::string& list_directory() {
    static const std::string dir = [] {
        char name[] = "/tmp/zobrik-fuzz-XXXXXX";
        const char* made = mkdtemp(name);
        FUZZ_CHECK(made != nullptr, "no temporary directory");
        return std::string(made);
    }();
    return dir;
}

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool printable(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') return false;
    return true;
}

void check_summary(int16_t count) {
    for (const bool examined : {false, true}) {
        const std::string line = summary_line(count, examined);
        const std::string verb = examined ? "examined" : "changed";
        FUZZ_CHECK(line.find(verb) != std::string::npos, line);
        if (count == 0) {
            FUZZ_CHECK(line.starts_with("*** No files were "), line);
        } else if (count == 1) {
            FUZZ_CHECK(line.starts_with("One file was "), line);
        } else {
            FUZZ_CHECK(std::stol(line) == count && line.find(" files were ") != std::string::npos,
                       "summary of " + std::to_string(count) + ": " + line);
        }
    }
}

}  // namespace
}  // namespace zobrik::fuzz

// Names of 8.3 fill 12 columns; longer ones come from other systems.
constexpr std::size_t kLongestName = 20;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace zobrik;
    using namespace zobrik::fuzz;
    if (size > 8192) return 0;
    Input input(data, size);
    check_summary(static_cast<int16_t>(input.byte() << 8 | input.byte()));
    const std::string title(input.until('\n'));
    struct Entry {
        char kind;
        std::string text;
    };
    std::vector<Entry> entries;
    while (!input.empty()) {
        const char kind = static_cast<char>(input.byte());
        entries.push_back({kind, std::string(input.until('\n'))});
    }
    if (!printable(title)) return 0;

    PosixFileSystem fs(failing_device_policy());
    RecordList list;
    FUZZ_CHECK(start_record_list(fs, list, list_directory(), kRecordFileName, title).ok(),
               "the list could not be started");
    std::string expected_heads;
    for (const Entry& entry : entries) {
        if (!printable(entry.text)) continue;
        if (entry.kind == 'h')
            record_heading(list, entry.text);
        else if (entry.kind == 't')
            record_entry(list, "IGNORED", entry.text + "\n");
        else
            record_entry(list, entry.text.substr(0, kLongestName), "");
    }
    drop_record_list(list);
    FUZZ_CHECK(list.error == 0, "the list could not be written");
    const std::string text = file_text(list.path);

    // The title line: "Files <title> by ZOBRIK", the title and the program's
    // name centred in 70 columns; a title too long for that starts the line.
    const std::string title_line = text.substr(0, text.find('\n'));
    const std::string heading = "Files " + title + " by ZOBRIK";
    FUZZ_CHECK(title_line.ends_with(heading), "title line " + shown(title_line));
    const std::size_t blanks = title_line.size() - heading.size();
    const std::size_t centred = title.size() + 6;  // the title and "ZOBRIK"
    FUZZ_CHECK(title_line.find_first_not_of(' ') == blanks &&
                   (centred >= 69 ? blanks == 0 : blanks * 2 + centred >= 69 && blanks * 2 + centred <= 70),
               std::to_string(blanks) + " blanks before a title of " + std::to_string(title.size()));

    // Everything after the title, entry by entry.
    std::size_t at = title_line.size() + 1;
    int column = 0;  // names on the current line
    for (const Entry& entry : entries) {
        if (!printable(entry.text)) continue;
        const std::string rest = text.substr(at);
        if (entry.kind == 'h') {
            const std::string written = "\n\n" + entry.text + ":\n";
            FUZZ_CHECK(rest.starts_with(written),
                       "heading " + shown(entry.text) + " as " + shown(rest.substr(0, 40)));
            at += written.size();
            column = 0;
        } else if (entry.kind == 't') {
            FUZZ_CHECK(rest.starts_with(entry.text + "\n"), "report line " + shown(entry.text));
            at += entry.text.size() + 1;
        } else {
            const std::string name = entry.text.substr(0, kLongestName);
            // Blanks fill the slot of 16 columns, or the fifth's 15 before
            // the line end; at least one parts a name from the next on its line.
            const std::size_t padding =
                column == 4 ? (name.size() < 15 ? 15 - name.size() : 0)
                            : (name.size() < 16 ? 16 - name.size() : 1);
            const std::string field = name + std::string(padding, ' ') + (column == 4 ? "\n" : "");
            FUZZ_CHECK(rest.starts_with(field), "name " + shown(name) + " in column " +
                                                    std::to_string(column + 1) + " as " +
                                                    shown(rest.substr(0, 40)));
            at += field.size();
            column = (column + 1) % 5;
        }
    }
    FUZZ_CHECK(at == text.size(), "more in the list than was recorded: " + shown(text.substr(at)));
    return 0;
}
