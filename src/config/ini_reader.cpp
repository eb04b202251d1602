#include "config/ini_reader.h"

#include "base/ascii.h"

namespace zobrik {

namespace {

constexpr std::size_t kReadBlock = 16384;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string folded(std::string_view name) {
    std::string key(trimmed(name));
    for (char& c : key)
        c = ascii_upper(c);
    return key;
}

// The line begins, after its blanks, with the key in any letter case, and
// holds an "=".
bool is_entry(std::string_view line, std::string_view key) {
    line = trimmed(line);
    return line.size() >= key.size() && equal_ignoring_case(line.substr(0, key.size()), key) &&
           line.find('=') != std::string_view::npos;
}

}  // namespace

// Lines as a DOS text-mode stream gives them: CR LF is one line end, Ctrl-Z
// ends the text.  A NUL byte, or a line longer than kMaxIniLine, ends the
// text too, and the part of the line read before it is lost.  A last line
// without a line end counts when it holds anything.
IniFile::IniFile(std::string_view bytes) {
    // An editor's UTF-8 mark is no part of the first line.
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    std::string line;
    std::size_t i = 0;
    for (;; ++i) {
        if (i == bytes.size() || bytes[i] == kCtrlZ) {
            if (!line.empty()) lines_.push_back(line);
            break;
        }
        const char c = bytes[i];
        if (c == '\0') break;
        if (c == '\n' || (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) {
            if (c == '\r') ++i;
            lines_.push_back(std::move(line));
            line.clear();
            continue;
        }
        line.push_back(c);
        if (line.size() > kMaxIniLine) break;
    }
    for (std::size_t n = 0; n < lines_.size(); ++n) {
        const std::string_view text = trimmed(lines_[n]);
        if (text.size() >= 2 && text.front() == '[' && text.back() == ']')
            bodies_.emplace(folded(text.substr(1, text.size() - 2)),
                            n + 1);  // a later header of the name is no header
    }
}

IniFile IniFile::from_bytes(std::string_view bytes) {
    return IniFile(bytes);
}

IniFile IniFile::read(FileSystem& fs, const std::string& path) {
    int error = 0;
    const std::unique_ptr<FileHandle> file = fs.open_read(path, error);
    if (!file) return IniFile();
    // Reading stops where the readable text ends, so that a device or a
    // file of binary data is not read to its end (nor without end).
    std::string bytes;
    std::size_t line_length = 0;
    for (bool ended = false; !ended;) {
        const std::size_t stored = bytes.size();
        bytes.resize(stored + kReadBlock);
        const IoCount got = file->read(bytes.data() + stored, kReadBlock);
        bytes.resize(stored + got.bytes);
        ended = got.bytes == 0 || got.error != 0;
        for (std::size_t i = stored; i < bytes.size() && !ended; ++i) {
            const char c = bytes[i];
            line_length = c == '\n' ? 0 : line_length + 1;
            // An editor's UTF-8 mark is no character of the first line.
            if (i + 1 == kByteOrderMark.size() && bytes.starts_with(kByteOrderMark))
                line_length = 0;
            // A CR before the line end is no character of the line.
            ended = c == '\0' || c == kCtrlZ || line_length > kMaxIniLine + 1;
        }
    }
    return IniFile(bytes);
}

std::optional<std::string_view> IniFile::look_up(std::string_view section,
                                                  std::string_view key) const {
    key = trimmed(key);
    if (key.empty()) return std::nullopt;
    const auto body = bodies_.find(folded(section));
    if (body == bodies_.end()) return std::nullopt;
    for (std::size_t n = body->second; n < lines_.size() && !lines_[n].empty(); ++n) {
        const std::string_view line = lines_[n];
        if (is_entry(line, key)) return line.substr(line.find('=') + 1);
    }
    return std::nullopt;
}

bool IniFile::has_section(std::string_view section) const {
    return bodies_.contains(folded(section));
}

bool is_decimal_number(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    if (text.empty()) return false;
    for (char c : text)
        if (!is_digit(c)) return false;
    return true;
}

std::size_t profile_get_string(const IniFile& ini, std::string_view section, std::string_view key,
                               std::string_view default_text, std::string& out,
                               std::size_t max_length) {
    const std::optional<std::string_view> value = ini.look_up(section, key);
    out = std::string(value.value_or(default_text).substr(0, max_length));
    return out.size();
}

int16_t profile_get_int(const IniFile& ini, std::string_view section, std::string_view key,
                        int16_t default_value) {
    const std::optional<std::string_view> found = ini.look_up(section, key);
    if (!found || found->empty()) return default_value;
    const std::string_view value = *found;

    std::size_t i = 0;
    while (i < value.size() && is_white_space(value[i]))
        ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
    long number = 0;
    for (; i < value.size() && is_digit(value[i]); ++i) {
        number = number * 10 + (value[i] - '0');
        if (number > 100000) number = 100000;  // far enough past either end
    }
    if (negative) number = -number;
    if (number > 65535) number = 65535;
    if (number < -32768) number = -32768;
    return static_cast<int16_t>(static_cast<uint16_t>(number));
}

}  // namespace zobrik
