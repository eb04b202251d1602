#include "config/ini_reader.h"

#include <cstdio>
#include <set>

namespace zobrik {

namespace {

constexpr std::size_t kMaxRememberedHeader = 29;  // longer headers are not remembered
constexpr int kCtrlZ = 0x1A;

uint64_t lines_read = 0;

// One open INI file, read a line at a time as a DOS text-mode stream reads
// it: CR LF is a line end, Ctrl-Z ends the text.  Positions are byte offsets,
// so the lookup memory can come back to a line without reading up to it.
class IniFile {
  public:
    explicit IniFile(const std::string& path) : file_(std::fopen(path.c_str(), "rb")) {}
    ~IniFile() {
        if (file_) std::fclose(file_);
    }
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    bool is_open() const { return file_ != nullptr; }

    // The next line without its line end.  False at the end of what can be
    // read: the end of the file, a Ctrl-Z, a read error, a line longer than
    // kMaxIniLine or a NUL byte.  After that every read is false until a seek.
    bool read_line(std::string& line) {
        line.clear();
        if (ended_) return false;
        for (;;) {
            const int c = std::getc(file_);
            if (c == EOF || c == kCtrlZ) {
                // A last line without a line end is read normally.
                ended_ = true;
                return count(!line.empty());
            }
            if (c == '\0') return stop();
            if (c == '\n') return count(true);
            if (c == '\r') {
                const int next = std::getc(file_);
                if (next == '\n') return count(true);
                if (next != EOF) std::ungetc(next, file_);
            }
            line.push_back(static_cast<char>(c));
            if (line.size() > kMaxIniLine) return stop();
        }
    }

    long position() const { return std::ftell(file_); }

    bool seek(long position) {
        ended_ = false;
        return std::fseek(file_, position, SEEK_SET) == 0;
    }

  private:
    bool stop() {
        ended_ = true;
        return false;
    }
    static bool count(bool got_line) {
        if (got_line) ++lines_read;
        return got_line;
    }

    std::FILE* file_;
    bool ended_ = false;
};

using LineSet = std::set<std::string, std::less<>>;

// Where the last successful lookup ended.  `entries_above` holds every body
// line with an "=" from the header down to that point: a quick answer is
// taken only when none of them is an entry for the key, so the memory never
// gives an answer that a search from the top would not.
struct ProfileMemory {
    std::string path;
    std::string header;  // empty: nothing remembered
    long position = 0;
    LineSet entries_above;
};
ProfileMemory memory;

bool is_entry(std::string_view line, std::string_view key) {
    return line.starts_with(key) && line.find('=') != std::string_view::npos;
}

bool entry_above(const LineSet& lines, std::string_view key) {
    auto it = lines.lower_bound(key);
    return it != lines.end() && is_entry(*it, key);
}

bool quick_try(IniFile& file, const std::string& path, const std::string& header,
               std::string_view key, std::string& entry) {
    if (memory.header.empty() || memory.header != header || memory.path != path) return false;
    if (!file.seek(memory.position)) return false;
    if (!file.read_line(entry) || entry.empty() || !is_entry(entry, key)) return false;
    if (entry_above(memory.entries_above, key)) return false;
    memory.entries_above.insert(entry);
    memory.position = file.position();
    return true;
}

bool full_search(IniFile& file, const std::string& path, const std::string& header,
                 std::string_view key, std::string& entry) {
    if (!file.seek(0)) return false;
    std::string line;
    do {
        if (!file.read_line(line)) return false;
    } while (line != header);

    LineSet above;
    for (;;) {
        if (!file.read_line(line) || line.empty()) return false;
        const bool found = is_entry(line, key);
        if (line.find('=') != std::string::npos) above.insert(line);
        if (found) break;
    }
    entry = line;
    if (header.size() <= kMaxRememberedHeader) {
        memory.path = path;
        memory.header = header;
        memory.position = file.position();
        memory.entries_above = std::move(above);
    } else {
        clear_profile_memory();
    }
    return true;
}

// The value of the entry for the key, or false when the key is missing.
bool look_up(std::string_view section, std::string_view key, const std::string& path,
             std::string& value) {
    if (key.empty()) return false;
    IniFile file(path);
    if (!file.is_open()) return false;
    std::string header = "[";
    header.append(section);
    header += "]";
    std::string entry;
    if (!quick_try(file, path, header, key, entry) && !full_search(file, path, header, key, entry))
        return false;
    value = entry.substr(entry.find('=') + 1);
    return true;
}

bool is_c_space(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

std::size_t profile_get_string(std::string_view section, std::string_view key,
                               std::string_view default_text, std::string& out,
                               std::size_t max_length, const std::string& path) {
    std::string value;
    if (look_up(section, key, path, value))
        out = value.substr(0, max_length);
    else
        out = std::string(default_text.substr(0, max_length));
    return out.size();
}

int16_t profile_get_int(std::string_view section, std::string_view key, int16_t default_value,
                        const std::string& path) {
    std::string value;
    if (!look_up(section, key, path, value) || value.empty()) return default_value;

    std::size_t i = 0;
    while (i < value.size() && is_c_space(value[i]))
        ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
    long number = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        number = number * 10 + (value[i] - '0');
        if (number > 100000) number = 100000;  // far enough past either end
    }
    if (negative) number = -number;
    if (number > 65535) number = 65535;
    if (number < -32768) number = -32768;
    return static_cast<int16_t>(static_cast<uint16_t>(number));
}

void clear_profile_memory() {
    memory = ProfileMemory{};
}

uint64_t profile_lines_read() {
    return lines_read;
}

}  // namespace zobrik
