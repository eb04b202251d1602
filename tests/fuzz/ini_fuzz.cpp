// The INI reader and the settings load on any bytes.  The first bytes choose
// extra keys to look up; every header and line start of the text is looked
// up too.  Checked: every value agrees with a small reader written here from
// the rules of the file format alone, lies inside one line, and reads as the
// same number; the file read from a file system (in pieces of any size, or
// with a read that fails part way) reads as the same bytes given whole; the
// settings load ends with a value or a failure of its own codes, and what it
// loads keeps to the lengths the engine relies on.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/exit_codes.h"
#include "config/ini_reader.h"
#include "config/settings_load.h"
#include "fuzz_input.h"
#include "platform/file_system.h"

namespace zobrik::fuzz {
namespace {

bool blank(char c) {
    return c == ' ' || c == '\t';
}
char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}
std::string_view trim(std::string_view text) {
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}
bool same_letters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

// The readable lines: the text ends at Ctrl-Z, at a NUL and at a line longer
// than 126 characters (none of whose characters count); a last line without
// its line end counts when it holds anything.
std::vector<std::string_view> readable_lines(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    bytes = bytes.substr(0, bytes.find('\x1A'));
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        std::string_view line = bytes.substr(0, lf);
        const bool ended = lf != std::string_view::npos;
        if (ended && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!ended) line = bytes;  // a CR at the very end is a character of the line
        if (line.find('\0') != std::string_view::npos || line.size() > 126) break;
        if (!ended) {
            lines.push_back(line);
            break;
        }
        lines.push_back(line);
        bytes.remove_prefix(lf + 1);
    }
    return lines;
}

std::optional<std::string_view> expected_value(const std::vector<std::string_view>& lines,
                                               std::string_view section, std::string_view key) {
    key = trim(key);
    if (key.empty()) return std::nullopt;
    std::size_t body = lines.size() + 1;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string_view line = trim(lines[n]);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']' &&
            same_letters(trim(line.substr(1, line.size() - 2)), trim(section))) {
            body = n + 1;
            break;
        }
    }
    if (body > lines.size()) return std::nullopt;
    for (std::size_t n = body; n < lines.size() && !lines[n].empty(); ++n) {
        const std::string_view line = trim(lines[n]);
        if (line.size() >= key.size() && same_letters(line.substr(0, key.size()), key) &&
            line.find('=') != std::string_view::npos)
            return lines[n].substr(lines[n].find('=') + 1);
    }
    return std::nullopt;
}

// The number of a value: white space, a sign, digits; held within 16 bits.
int16_t expected_number(std::string_view value) {
    std::size_t i = 0;
    while (i < value.size() && std::string_view(" \t\n\v\f\r").find(value[i]) != std::string_view::npos)
        ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
    long long number = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
        number = std::min<long long>(number * 10 + (value[i] - '0'), 1000000);
    if (negative) number = -number;
    number = std::max<long long>(-32768, std::min<long long>(65535, number));
    return static_cast<int16_t>(static_cast<uint16_t>(number));
}

void check_look_up(const IniFile& ini, const std::vector<std::string_view>& lines,
                   std::string_view section, std::string_view key, std::string_view bytes) {
    const std::optional<std::string_view> got = ini.look_up(section, key);
    const std::optional<std::string_view> expected = expected_value(lines, section, key);
    const auto where = [&] { return "[" + shown(section) + "] " + shown(key) + " in\n" + shown(bytes); };
    FUZZ_CHECK(got.has_value() == expected.has_value(), "found or missing wrongly: " + where());
    if (!got) return;
    FUZZ_CHECK(*got == *expected, "value " + shown(*got) + " not " + shown(*expected) + ": " + where());
    FUZZ_CHECK(got->find('\n') == std::string_view::npos && got->size() <= kMaxIniLine,
               "value outside its line: " + where());
    FUZZ_CHECK(profile_get_int(ini, section, key, 4321) ==
                   (got->empty() ? 4321 : expected_number(*got)),
               "number of " + shown(*got) + ": " + where());
}

// A file system of one file in memory, whose reads hand out pieces of the
// sizes given (in turn), and fail once `fail_at` bytes have been read.
class MemoryFile final : public FileHandle {
  public:
    MemoryFile(std::string_view bytes, std::vector<std::size_t> pieces, std::size_t fail_at)
        : bytes_(bytes), pieces_(std::move(pieces)), fail_at_(fail_at) {}
    IoCount read(char* buffer, std::size_t size) override {
        if (at_ >= fail_at_) return IoCount{0, EIO};
        std::size_t piece = pieces_.empty() ? size : pieces_[turn_++ % pieces_.size()];
        piece = std::min({piece, size, bytes_.size() - at_, fail_at_ - at_});
        std::memcpy(buffer, bytes_.data() + at_, piece);
        at_ += piece;
        return IoCount{piece, 0};
    }
    IoCount write(const char*, std::size_t) override { return IoCount{0, EBADF}; }
    int sync() override { return 0; }
    int close() override { return 0; }
    const std::string& path() const override { return path_; }

  private:
    std::string_view bytes_;
    std::vector<std::size_t> pieces_;
    std::size_t fail_at_;
    std::size_t at_ = 0;
    std::size_t turn_ = 0;
    std::string path_ = "ZOBRIK.INI";
};

class OneFileSystem final : public FileSystem {
  public:
    OneFileSystem(std::string_view bytes, std::vector<std::size_t> pieces, std::size_t fail_at)
        : bytes_(bytes), pieces_(std::move(pieces)), fail_at_(fail_at) {}
    std::unique_ptr<FileHandle> open_read(const std::string&, int&) override {
        return std::make_unique<MemoryFile>(bytes_, pieces_, fail_at_);
    }
    // Nothing else is asked of it.
    PathKind path_kind(const std::string&, bool) override { return PathKind::RegularFile; }
    int file_status(const std::string&, FileStatus&) override { return ENOSYS; }
    int rename_file(const std::string&, const std::string&) override { return ENOSYS; }
    int rename_file_no_replace(const std::string&, const std::string&) override { return ENOSYS; }
    int delete_file(const std::string&) override { return ENOSYS; }
    int make_directory(const std::string&, unsigned) override { return ENOSYS; }
    int remove_directory(const std::string&) override { return ENOSYS; }
    int make_private_directory(const std::string&, std::string&) override { return ENOSYS; }
    int make_unique_file(const std::string&, std::string&) override { return ENOSYS; }
    int change_directory(const std::string&) override { return ENOSYS; }
    int enter_subdirectory(const std::string&) override { return ENOSYS; }
    std::string current_directory() override { return "/"; }
    int get_attributes(const std::string&, uint8_t&) override { return ENOSYS; }
    int set_attributes(const std::string&, uint8_t) override { return ENOSYS; }
    int set_permissions(const std::string&, unsigned) override { return ENOSYS; }
    void set_ownership(const std::string&, unsigned, unsigned) override {}
    int set_modified_time(const std::string&, FileTime) override { return ENOSYS; }
    int sync_directory(const std::string&) override { return ENOSYS; }
    std::unique_ptr<FileHandle> open_write(const std::string&, unsigned, int& error) override {
        error = ENOSYS;
        return nullptr;
    }

  private:
    std::string_view bytes_;
    std::vector<std::size_t> pieces_;
    std::size_t fail_at_;
};

// The file read through a file system agrees with the same bytes given
// whole (or, after a failed read, with the bytes read before it), on every
// query and every header.
void check_read(const std::vector<std::pair<std::string, std::string>>& queries,
                const std::vector<std::string>& sections, std::string_view bytes,
                const std::vector<std::size_t>& pieces, std::size_t fail_at) {
    OneFileSystem fs(bytes, pieces, fail_at);
    const IniFile read = IniFile::read(fs, "ZOBRIK.INI");
    const IniFile whole = IniFile::from_bytes(bytes.substr(0, std::min(fail_at, bytes.size())));
    const auto how = [&] {
        std::string text = "read in pieces of";
        for (const std::size_t piece : pieces)
            text += " " + std::to_string(piece);
        return text + ", failing at " + std::to_string(fail_at) + ":\n" + shown(bytes);
    };
    for (const auto& [section, key] : queries)
        FUZZ_CHECK(read.look_up(section, key) == whole.look_up(section, key),
                   "[" + shown(section) + "] " + shown(key) + " differs when " + how());
    for (const std::string& section : sections)
        FUZZ_CHECK(read.has_section(section) == whole.has_section(section),
                   "header [" + shown(section) + "] differs when " + how());
}

void check_load(const IniFile& ini, std::string_view bytes) {
    struct Picks final : SettingsQuestions {
        explicit Picks(int choice) : choice_(choice) {}
        int pick_service(const std::vector<std::string>& names,
                         const ServiceListLayout&) override {
            FUZZ_CHECK(names.size() <= kMaxServiceNames, "too many service names");
            return names.empty() ? -1 : choice_ % static_cast<int>(names.size());
        }
        int choice_;
    };
    Picks picks(static_cast<int>(bytes.size() % 7));
    const Result<LoadedSettings> loaded = load_settings_from(ini, picks);
    if (!loaded.ok()) {
        const int code = loaded.failure().exit_code;
        FUZZ_CHECK(code == 1 || code == 6,
                   "the load failed with code " + std::to_string(code) + ":\n" + shown(bytes));
        return;
    }
    const Settings& settings = loaded.value().settings;
    const EngineSettings& engine = settings.engine;
    const auto file = [&] { return "\n" + shown(bytes); };
    FUZZ_CHECK(uint32_t{engine.ArraySize} >= std::min<uint32_t>(engine.MaxLineLength + 2u, 65535),
               "ArraySize below MaxLineLength + 2" + file());
    FUZZ_CHECK(engine.MinWrapStartLength <= engine.MaxLineLength,
               "MinWrapStartLength above MaxLineLength" + file());
    for (const std::string& leader : engine.par_leaders)
        FUZZ_CHECK(leader.size() <= kMaxLeaderEntry && !leader.empty(), "leader " + shown(leader) + file());
    for (const std::string& word : engine.one_space_words)
        FUZZ_CHECK(word.size() <= kMaxOneSpaceWord && !word.empty(), "word " + shown(word) + file());
    FUZZ_CHECK(engine.at_start.size() <= kMaxProgLineChars && engine.at_end.size() <= kMaxProgLineChars,
               "program-line marks too long" + file());
    FUZZ_CHECK(settings.service_section.size() <= kMaxServiceSection, "service section" + file());
    for (const SkipRule& rule : loaded.value().rules.rules)
        FUZZ_CHECK(!rule.prefix.empty() && rule.prefix.size() <= kMaxRulePrefix,
                   "rule prefix " + shown(rule.prefix) + file());
}

}  // namespace
}  // namespace zobrik::fuzz

// Enough to meet every line of a file of the size a user writes.
constexpr std::size_t kMostQueries = 200;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace zobrik;
    using namespace zobrik::fuzz;
    Input input(data, size);
    // "section\tkey\n" pairs to look up, then "\f", then the file.
    std::vector<std::pair<std::string, std::string>> queries;
    const std::string_view head = input.until('\f');
    const std::string_view bytes = input.rest();
    for (std::size_t start = 0; start < head.size();) {
        std::size_t end = head.find('\n', start);
        if (end == std::string_view::npos) end = head.size();
        const std::string_view pair = head.substr(start, end - start);
        const std::size_t tab = pair.find('\t');
        queries.emplace_back(pair.substr(0, tab),
                             tab == std::string_view::npos ? "" : pair.substr(tab + 1));
        start = end + 1;
    }
    const IniFile ini = IniFile::from_bytes(bytes);
    const std::vector<std::string_view> lines = readable_lines(bytes);
    // Every header, with the start of each line below it as a key.
    std::string section;
    std::vector<std::string> sections;
    for (const std::string_view line : lines) {
        const std::string_view text = trim(line);
        if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
            section = std::string(text.substr(1, text.size() - 2));
            sections.push_back(section);
            FUZZ_CHECK(ini.has_section(section), "header not found: " + shown(section));
            continue;
        }
        const std::size_t equals = text.find('=');
        if (queries.size() < kMostQueries) {
            queries.emplace_back(section, text.substr(0, equals == std::string_view::npos ? 3 : equals));
            queries.emplace_back(section, text.substr(0, 1));
        }
    }
    for (const auto& [query_section, key] : queries)
        check_look_up(ini, lines, query_section, key, bytes);
    // Whole reads, a byte at a time, and pieces cut by the text itself; then
    // a read that fails in the middle.
    const std::size_t whole = std::string_view::npos;
    std::vector<std::size_t> cut;
    for (std::size_t i = 0; i < bytes.size() && cut.size() < 16; i += 7)
        cut.push_back(static_cast<unsigned char>(bytes[i]) % 160 + 1);
    check_read(queries, sections, bytes, {}, whole);
    check_read(queries, sections, bytes, {1}, whole);
    check_read(queries, sections, bytes, cut, whole);
    check_read(queries, sections, bytes, cut, bytes.size() / 2);
    check_load(ini, bytes);
    return 0;
}
