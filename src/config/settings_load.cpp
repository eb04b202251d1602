#include "config/settings_load.h"

#include <algorithm>
#include <new>

#include "config/excluded_extensions.h"
#include "config/ini_reader.h"
#include "config/settings.h"
#include "dialogs/fatal_error.h"
#include "platform/program_path.h"
#include "run/out_of_memory.h"
#include "run/run_end.h"

namespace zobrik {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr int kMaxServiceRows = 15;
constexpr int kMinServiceWidth = 14;

constexpr const char* kExcludeCategories[] = {"Programs", "WordProc", "Spreadsheet", "DataBase",
                                              "Graphics", "Compress", "Backup",      "Other"};

ServicePickList service_pick_list = nullptr;
MissingIniPrompt missing_ini_prompt = nullptr;

std::string read_text(std::string_view section, std::string_view key, std::string_view default_text,
                      const std::string& path) {
    std::string value;
    profile_get_string(section, key, default_text, value, kMaxIniValue, path);
    return value;
}

uint16_t read_number(std::string_view key, uint16_t default_value, const std::string& path) {
    return static_cast<uint16_t>(
        profile_get_int("General", key, static_cast<int16_t>(default_value), path));
}

std::string_view skip_leading(std::string_view text, std::string_view separators) {
    const std::size_t start = text.find_first_not_of(separators);
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

std::string_view first_token(std::string_view text, std::string_view separators) {
    text = skip_leading(text, separators);
    return text.substr(0, text.find_first_of(separators));
}

// Cuts a text at the separators; empty pieces between two separators are
// no tokens.
std::vector<std::string_view> tokens(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    for (text = skip_leading(text, separators); !text.empty();
         text = skip_leading(text, separators)) {
        const std::size_t end = text.find_first_of(separators);
        pieces.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end);
    }
    return pieces;
}

char ascii_upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
    return true;
}

void reset_separators() {
    text_lists.name_separators = std::string(";");
    text_lists.list_separators = std::string("; \t");
}

[[noreturn]] void no_service_chosen() {
    fatal_error(
        "\tError in selecting a BBS.\n\n If you didn't press <Esc>,\n modify [Services] section "
        "of ZOBRIK.INI",
        "", false);
    end_run(kExitBadSwitch);
}

// Entries of a numbered list (Leader1, Leader2, ...) up to the first empty
// key; tokens longer than `max_length` are passed over and the numbering
// goes on.
void load_numbered_list(std::string_view section, std::string_view key, std::size_t max_length,
                        std::vector<std::string>& list, const std::string& path) {
    list.clear();
    const std::string_view separators = text_lists.list_separators;
    for (unsigned n = 1;; ++n) {
        const std::string value =
            read_text(section, std::string(key) + std::to_string(n), "", path);
        const std::string_view token = first_token(value, separators);
        if (token.empty()) break;
        if (token.size() > max_length) continue;
        try {
            list.emplace_back(token);
        } catch (const std::bad_alloc&) {
            out_of_memory(token.size() + 1, kExitNoMemory);
        }
    }
}

std::string program_line_chars(std::string_view key, const std::string& path) {
    const std::string value = read_text("ProgLineDetectChars", key, "", path);
    return std::string(skip_leading(value, kBlanks).substr(0, kMaxProgLineChars));
}

}  // namespace

void set_service_pick_list(ServicePickList pick_list) {
    service_pick_list = pick_list;
}

void set_missing_ini_prompt(MissingIniPrompt prompt) {
    missing_ini_prompt = prompt;
}

bool is_on_value(std::string_view text) {
    const std::string_view token = first_token(text, kBlanks);
    if (equal_ignoring_case(token, "ON") || equal_ignoring_case(token, "YES")) return true;
    std::size_t i = 0;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i)
        if (token[i] != '0') return true;
    return false;
}

bool find_ini_file(const char* const* argv, std::string_view file_name, std::string& path) {
    const std::string name(file_name);
    const std::string program = executable_path(argv ? argv[0] : nullptr);
    if (program.empty()) {
        path = "/" + name;
    } else {
        const std::string directory = directory_part(program);
        path = find_name_ignoring_case(directory, name);
        if (!path.empty()) return true;
        path = directory == "/" ? "/" + name : directory + "/" + name;
    }
    if (missing_ini_prompt && missing_ini_prompt(path)) return true;
    path.clear();
    return false;
}

RuleList load_settings(const char* const* argv, std::string_view file_name) {
    reset_separators();
    std::string path;
    if (!find_ini_file(argv, file_name, path)) return RuleList{};
    return load_settings_from(path);
}

RuleList load_settings_from(const std::string& path) {
    // What an earlier load remembered may point into a file since changed.
    clear_profile_memory();
    reset_separators();

    settings.TwoSpaceTest = is_on_value(read_text("General", "TwoSpaceTest", "on", path));
    settings.SaveOriginal = is_on_value(read_text("General", "SaveOriginal", "on", path));

    const std::string sep_char = read_text("General", "SepChar", "", path);
    const std::string_view separator = first_token(sep_char, kBlanks);
    if (separator.size() == 1) {
        text_lists.name_separators = std::string(separator);
        text_lists.list_separators = std::string(separator) + " \t";
    }

    settings.MaxLineLength = read_number("MaxLineLength", 75, path);
    settings.MinWrapStartLength = read_number("MinWrapStartLength", 65, path);
    settings.MinWrapStartLength = std::min(settings.MinWrapStartLength, settings.MaxLineLength);
    settings.MaxAdjacentBlankLines = read_number("MaxAdjacentBlankLines", 10, path);
    settings.ArraySize = read_number("ArraySize", 1024, path);
    // An array must hold a full line, its line end and its terminator.  The
    // sum is worked out in full so that a MaxLineLength near 65535 does not
    // wrap around to a tiny array; the size then stops at the largest.
    const uint32_t needed = uint32_t{settings.MaxLineLength} + 2;
    if (settings.ArraySize < needed)
        settings.ArraySize = static_cast<uint16_t>(std::min<uint32_t>(needed, 65535));
    settings.MinHangingIndent = read_number("MinHangingIndent", 16, path);

    load_excluded_extensions(path);
    RuleList rules = load_skip_rules(path);
    load_par_leaders(path);
    load_one_space_words(path);
    load_prog_line_chars(path);
    return rules;
}

void load_excluded_extensions(const std::string& path) {
    try {
        std::vector<std::string> list;
        for (const char* category : kExcludeCategories) {
            std::string value = read_text("Exclude", category, "", path);
            std::transform(value.begin(), value.end(), value.begin(), ascii_upper);
            for (std::string_view token : tokens(value, text_lists.list_separators))
                list.emplace_back(token);
        }
        text_lists.excluded_extensions = std::move(list);
        prepare_excluded_extensions();
    } catch (const std::bad_alloc&) {
        fatal_error("Could not allocate memory for exclude list.", "", false);
        end_run(kExitNoMemory);
    }
}

void select_service(std::string& section, const std::string& path) {
    const std::string selected = read_text("Services", "Selected", "", path);
    const std::string_view name = skip_leading(selected, text_lists.list_separators);
    if (!name.empty()) {
        section = std::string(name.substr(0, kMaxServiceSection));
        return;
    }

    const std::string list = read_text("Services", "BBSList", "CompuServe", path);
    std::vector<std::string> names;
    // Names are cut to what a section name can hold: a longer one could not
    // be used anyway, and it keeps the list on the screen.
    for (std::string_view piece :
         tokens(skip_leading(list, text_lists.list_separators), text_lists.name_separators)) {
        if (names.size() == kMaxServiceNames) break;
        names.emplace_back(piece.substr(0, kMaxServiceSection));
    }
    if (names.empty() || !service_pick_list) no_service_chosen();

    ServiceListLayout layout;
    for (const std::string& entry : names)
        layout.width = std::max(layout.width, static_cast<int>(entry.size()));
    layout.width = std::max(layout.width, kMinServiceWidth);
    layout.rows = std::min(static_cast<int>(names.size()), kMaxServiceRows);
    layout.top = (23 - layout.rows) / 2;
    layout.left = (78 - layout.width) / 2;

    const int chosen = service_pick_list(names, layout);
    if (chosen < 0 || chosen >= static_cast<int>(names.size())) no_service_chosen();
    section = names[static_cast<std::size_t>(chosen)];
}

RuleList load_skip_rules(const std::string& path) {
    RuleList rules;
    select_service(text_lists.service_section, path);
    const std::string& section = text_lists.service_section;
    settings.FullLine = is_on_value(read_text(section, "FullLine", "on", path));

    for (unsigned n = 1;; ++n) {
        const std::string value = read_text(section, "Skip" + std::to_string(n), "", path);
        const std::string_view rest = skip_leading(value, text_lists.list_separators);
        if (rest.empty()) break;
        // A prefix over 78 characters is refused (a cut one would drop lines
        // the rule never named); the rules after it still count.
        std::optional<SkipRule> rule =
            parse_rule_text(rest, text_lists.name_separators, text_lists.list_separators);
        if (!rule) continue;
        try {
            rules.add(std::move(*rule));
        } catch (const std::bad_alloc&) {
            out_of_memory(sizeof(SkipRule), kExitNoMemory);
        }
    }
    return rules;
}

void load_par_leaders(const std::string& path) {
    load_numbered_list("ParLeaders", "Leader", kMaxLeaderEntry, text_lists.par_leaders, path);
}

void load_one_space_words(const std::string& path) {
    load_numbered_list("OneSpaceList", "Word", kMaxOneSpaceWord, text_lists.one_space_words, path);
}

void load_prog_line_chars(const std::string& path) {
    text_lists.at_start = program_line_chars("AtStart", path);
    text_lists.at_end = program_line_chars("AtEnd", path);
    text_lists.Numbers = is_on_value(read_text("ProgLineDetectChars", "Numbers", "", path));
    text_lists.FTComments = is_on_value(read_text("ProgLineDetectChars", "FTComments", "", path));
}

}  // namespace zobrik
