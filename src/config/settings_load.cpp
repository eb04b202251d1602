/*
 * Turns an INI file into one LoadedSettings value: options, skip rules and warnings. load_settings
 * looks for the file through find_ini_file, reads it and passes it to load_settings_from, which
 * runs the loading steps one after another. The separators are settled first, since the later list
 * steps cut their values with them, and the service is chosen before its rules are read. Small
 * helpers fetch, trim and cut the values. The first step that fails ends the load, and its Failure
 * is returned in place of any partly filled settings.
 */
#include "config/settings_load.h"

#include <algorithm>
#include <new>

#include "base/ascii.h"
#include "platform/program_path.h"

#ifndef ZOBRIK_INI_DIR
#error "the build names the directory of the installed settings in ZOBRIK_INI_DIR"
#endif

namespace zobrik {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr int kMaxServiceRows = 15;
constexpr int kMinServiceWidth = 14;

// Keys of [Exclude]. Their lists are merged into one, so the category an extension came from is
// not kept.
constexpr const char* kExcludeCategories[] = {"Programs", "WordProc", "Spreadsheet", "DataBase",
                                              "Graphics", "Compress", "Backup",      "Other"};

// Returns its own copy, so tokens cut from the result are valid only while that string lives. The
// default stands in for a missing key only: a key with nothing after its "=" gives an empty text.
std::string read_text(const IniFile& ini, std::string_view section, std::string_view key,
                      std::string_view default_text) {
    std::string value;
    profile_get_string(ini, section, key, default_text, value, kMaxIniValue);
    return value;
}

// The second search cannot fail, because a non-blank was already found. For "  ab " the start is 2
// and the last non-blank 3, so 2 characters are kept.
std::string_view trim_blanks(std::string_view text) {
    const std::size_t start = text.find_first_not_of(kBlanks);
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(kBlanks) - start + 1);
}

// A value that is no number keeps the default, with a word to the user:
// read as digits it would give 0, and a limit of 0 puts one word on a line.
uint16_t read_number(const IniFile& ini, std::string_view key, uint16_t default_value,
                     std::vector<std::string>& warnings) {
    const std::optional<std::string_view> value = ini.look_up("General", key);
    // A value of blanks alone must be caught here: it is not empty to profile_get_int, which would
    // find no digits and return 0.
    if (!value || value->find_first_not_of(kBlanks) == std::string_view::npos)
        return default_value;
    if (!is_decimal_number(*value)) {
        warnings.push_back("[General] " + std::string(key) + "=" +
                           std::string(trim_blanks(*value)) + " is not a number; " +
                           std::to_string(default_value) + " is used");
        return default_value;
    }
    // The default and the result pass through 16 signed bits without loss: 40000 travels as -25536
    // and the outer cast makes it 40000 again. A number beyond the range is held at the end, so
    // 70000 gives 65535.
    return static_cast<uint16_t>(
        profile_get_int(ini, "General", key, static_cast<int16_t>(default_value)));
}

std::string_view skip_leading(std::string_view text, std::string_view separators) {
    const std::size_t start = text.find_first_not_of(separators);
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// With no separator after the token, find_first_of gives npos and substr keeps the whole rest.
// Text made only of separators gives an empty token, which callers take as "nothing here".
std::string_view first_token(std::string_view text, std::string_view separators) {
    text = skip_leading(text, separators);
    return text.substr(0, text.find_first_of(separators));
}

// Cuts a text at the separators; empty pieces between two separators are
// no tokens.
std::vector<std::string_view> tokens(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    // After each piece the text begins with the separator that ended it, and skip_leading removes
    // that whole run. So "EXE;; COM" cut at "; \t" gives EXE and COM. The pieces are views into
    // the caller's text and must not outlive it.
    for (text = skip_leading(text, separators); !text.empty();
         text = skip_leading(text, separators)) {
        const std::size_t end = text.find_first_of(separators);
        pieces.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end);
    }
    return pieces;
}

Failure no_memory_for(std::size_t bytes) {
    return Failure{kExitNoMemory, "Could not allocate a %s byte memory item", std::to_string(bytes)};
}

Failure no_service_chosen() {
    return Failure{kExitBadSwitch,
                   "\tError in selecting a BBS.\n\n If you didn't press <Esc>,\n modify [Services] "
                   "section of ZOBRIK.INI"};
}

// Entries of a numbered list (Leader1, Leader2, ...) up to the first empty
// key; tokens longer than `max_length` are passed over and the numbering
// goes on.
Status load_numbered_list(const IniFile& ini, std::string_view section, std::string_view key,
                          std::size_t max_length, std::string_view separators,
                          std::vector<std::string>& list) {
    // The entries read replace what the list held, so loading again does not add them twice.
    list.clear();
    // Needs no upper bound: the first number without an entry gives an empty token and ends the
    // loop. With Leader1, Leader2 and Leader4 in the file, Leader4 is not reached.
    for (unsigned n = 1;; ++n) {
        const std::string value = read_text(ini, section, std::string(key) + std::to_string(n), "");
        const std::string_view token = first_token(value, separators);
        if (token.empty()) return {};
        if (token.size() > max_length) continue;
        try {
            list.emplace_back(token);
        } catch (const std::bad_alloc&) {
            // Counts the token and a terminator, so a 5-character token is reported as 6 bytes.
            return no_memory_for(token.size() + 1);
        }
    }
}

// Takes the value as a run of characters, not as a token: blanks after the first character are
// kept, and what exceeds kMaxProgLineChars is cut off.
std::string program_line_chars(const IniFile& ini, std::string_view key) {
    const std::string value = read_text(ini, "ProgLineDetectChars", key, "");
    return std::string(skip_leading(value, kBlanks).substr(0, kMaxProgLineChars));
}

}  // namespace

// A negative index makes select_service return its "no service" Failure.
int SettingsQuestions::pick_service(const std::vector<std::string>&, const ServiceListLayout&) {
    return -1;
}

bool SettingsQuestions::find_missing_ini(std::string&) {
    return false;
}

// Looks for one nonzero digit instead of computing a number, so a long row of digits cannot
// overflow. "007" and "12x" are on; "0", "-0", "+" and "0x5" are off, the last because the scan
// stops at the x.
bool is_on_value(std::string_view text) {
    const std::string_view token = first_token(text, kBlanks);
    if (equal_ignoring_case(token, "ON") || equal_ignoring_case(token, "YES")) return true;
    std::size_t i = 0;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    for (; i < token.size() && is_digit(token[i]); ++i)
        if (token[i] != '0') return true;
    return false;
}

IniPlaces ini_places() {
    return IniPlaces{environment_value("ZOBRIK_INI"), environment_value("XDG_CONFIG_HOME"),
                     environment_value("HOME"), ZOBRIK_INI_DIR};
}

bool find_ini_file(const char* argument0, std::string_view file_name, const IniPlaces& places,
                   SettingsQuestions& questions, std::string& path) {
    const std::string name(file_name);
    const auto absolute = [](const std::string& text) { return text.starts_with('/'); };
    const auto directory_of = [](const std::string& text) {
        return text.ends_with('/') ? text : text + "/";
    };

    // A named file that does not exist is no error; the search goes on with the other places.
    if (names_a_file(places.named)) {
        path = places.named;
        return true;
    }
    std::string config_dir;
    // An absolute config_home rules out home/.config even when it holds no settings file; the two
    // are not tried in turn.
    if (absolute(places.config_home))
        config_dir = directory_of(places.config_home);
    else if (absolute(places.home))
        config_dir = directory_of(places.home) + ".config/";
    // Without the check for an empty config_dir, the name would become relative and be looked for
    // in the current directory.
    if (!config_dir.empty() && names_a_file(config_dir + "zobrik/" + name)) {
        path = config_dir + "zobrik/" + name;
        return true;
    }

    const std::string program = executable_path(argument0);
    // Starting point for the question when the executable's directory is unknown; otherwise the
    // name beside the executable replaces it.
    std::string guess = "/" + name;
    if (!program.empty()) {
        const std::string directory = directory_part(program);
        path = find_name_ignoring_case(directory, name);
        if (!path.empty()) return true;
        guess = directory_of(directory) + name;
    }
    if (absolute(places.installed) && names_a_file(directory_of(places.installed) + name)) {
        path = directory_of(places.installed) + name;
        return true;
    }
    path = guess;
    if (questions.find_missing_ini(path)) return true;
    // The question may have changed the path, and callers are promised an empty one when there is
    // no file.
    path.clear();
    return false;
}

Result<LoadedSettings> load_settings(FileSystem& fs, const char* argument0,
                                     SettingsQuestions& questions, std::string_view file_name) {
    return load_settings(fs, argument0, ini_places(), questions, file_name);
}

Result<LoadedSettings> load_settings(FileSystem& fs, const char* argument0,
                                     const IniPlaces& places, SettingsQuestions& questions,
                                     std::string_view file_name) {
    std::string path;
    // Having no file is a success: the defaults are returned at once and no service is asked for.
    if (!find_ini_file(argument0, file_name, places, questions, path)) return LoadedSettings{};
    // The file is opened without following a link, so the link is resolved
    // here: an INI file beside the program may well be one.
    const std::string resolved = real_path_of(path);
    Result<LoadedSettings> loaded =
        load_settings_from(IniFile::read(fs, resolved.empty() ? path : resolved), questions);
    // Warnings name the path as it was found, not the target of a link, so the user sees the place
    // that was searched.
    if (loaded)
        for (std::string& warning : loaded->warnings)
            warning = path + ": " + warning;
    return loaded;
}

Result<LoadedSettings> load_settings_from(const IniFile& ini, SettingsQuestions& questions) {
    LoadedSettings loaded;
    Settings& target = loaded.settings;
    EngineSettings& engine = target.engine;

    // The "on" applies only when the key is missing. A line "TwoSpaceTest=" with nothing after it
    // reads as off, and the same holds for SaveOriginal and FullLine.
    engine.TwoSpaceTest = is_on_value(read_text(ini, "General", "TwoSpaceTest", "on"));
    target.SaveOriginal = is_on_value(read_text(ini, "General", "SaveOriginal", "on"));

    const std::string sep_char = read_text(ini, "General", "SepChar", "");
    const std::string_view separator = first_token(sep_char, kBlanks);
    // Only a single character is accepted; a longer token leaves both separator sets at their
    // defaults. "SepChar=," gives "," for names and ", \t" for lists. As the token is cut at
    // blanks, a blank cannot be chosen.
    if (separator.size() == 1) {
        target.name_separators = std::string(separator);
        target.list_separators = std::string(separator) + " \t";
    }

    std::vector<std::string>& warnings = loaded.warnings;
    engine.MaxLineLength = read_number(ini, "MaxLineLength", 75, warnings);
    engine.MinWrapStartLength = read_number(ini, "MinWrapStartLength", 65, warnings);
    // Wrapping may not start beyond the longest line. With MaxLineLength=50 and no
    // MinWrapStartLength, the default 65 comes down to 50.
    engine.MinWrapStartLength = std::min(engine.MinWrapStartLength, engine.MaxLineLength);
    engine.MaxAdjacentBlankLines = read_number(ini, "MaxAdjacentBlankLines", 10, warnings);
    engine.ArraySize = read_number(ini, "ArraySize", 1024, warnings);
    // An array must hold a full line, its line end and its terminator.  The
    // sum is worked out in full so that a MaxLineLength near 65535 does not
    // wrap around to a tiny array; the size then stops at the largest.
    const uint32_t needed = uint32_t{engine.MaxLineLength} + 2;
    // Only raises the size: a MaxLineLength of 2000 lifts the default 1024 to 2002, while one of
    // 75 needs 77 and leaves it alone.
    if (engine.ArraySize < needed)
        engine.ArraySize = static_cast<uint16_t>(std::min<uint32_t>(needed, 65535));
    engine.MinHangingIndent = read_number(ini, "MinHangingIndent", 16, warnings);

    if (Status status = load_excluded_extensions(ini, target); !status)
        return std::move(status).failure();
    // Must come before the section check below, because this call fills in target.service_section.
    Result<RuleList> rules = load_skip_rules(ini, target, questions);
    if (!rules) return std::move(rules).failure();
    if (!ini.has_section(target.service_section))
        warnings.push_back("the selected service [" + target.service_section +
                           "] has no section; no lines are skipped");
    loaded.rules = std::move(*rules);
    if (Status status = load_par_leaders(ini, target); !status)
        return std::move(status).failure();
    if (Status status = load_one_space_words(ini, target); !status)
        return std::move(status).failure();
    load_prog_line_chars(ini, target);
    return loaded;
}

Status load_excluded_extensions(const IniFile& ini, Settings& target) {
    try {
        std::vector<std::string> list;
        for (const char* category : kExcludeCategories) {
            std::string value = read_text(ini, "Exclude", category, "");
            std::transform(value.begin(), value.end(), value.begin(), ascii_upper);
            for (std::string_view token : tokens(value, target.list_separators))
                list.emplace_back(token);
        }
        // Assigned only once the whole list is built, so running out of memory while collecting it
        // leaves the previous exclusions in place.
        target.excluded = ExcludedExtensions(std::move(list));
    } catch (const std::bad_alloc&) {
        return Failure{kExitNoMemory, "Could not allocate memory for exclude list."};
    }
    return {};
}

Result<std::string> select_service(const IniFile& ini, const Settings& target,
                                   SettingsQuestions& questions) {
    const std::string selected = read_text(ini, "Services", "Selected", "");
    // Trimmed after the cut, so a name cut just behind a blank does not keep that blank. Blanks
    // inside the name stay: "Selected=My Board" selects [My Board].
    const std::string_view name =
        trim_blanks(skip_leading(selected, target.list_separators).substr(0, kMaxServiceSection));
    if (!name.empty()) return std::string(name);

    // A file without BBSList still offers one name, but an empty BBSList offers none and the
    // selection fails.
    const std::string list = read_text(ini, "Services", "BBSList", "CompuServe");
    std::vector<std::string> names;
    // Names are cut to what a section name can hold: a longer one could not
    // be used anyway, and it keeps the list on the screen.
    for (std::string_view piece :
         tokens(skip_leading(list, target.list_separators), target.name_separators)) {
        if (names.size() == kMaxServiceNames) break;
        // "One; Two" names Two, as one would read it.
        const std::string_view item = trim_blanks(piece);
        if (!item.empty()) names.emplace_back(item.substr(0, kMaxServiceSection));
    }
    if (names.empty()) return no_service_chosen();

    ServiceListLayout layout;
    for (const std::string& entry : names)
        layout.width = std::max(layout.width, static_cast<int>(entry.size()));
    // Centres the list. For 20 names of at most 10 characters the width is 14 and the rows 15, so
    // top is (23 - 15) / 2 = 4 and left is (78 - 14) / 2 = 32. Names are at most 49 characters, so
    // left cannot fall below 14.
    layout.width = std::max(layout.width, kMinServiceWidth);
    layout.rows = std::min(static_cast<int>(names.size()), kMaxServiceRows);
    layout.top = (23 - layout.rows) / 2;
    layout.left = (78 - layout.width) / 2;

    const int chosen = questions.pick_service(names, layout);
    // The index comes from an overridable method, so it is checked at both ends before it is used
    // on the list.
    if (chosen < 0 || chosen >= static_cast<int>(names.size())) return no_service_chosen();
    return names[static_cast<std::size_t>(chosen)];
}

Result<RuleList> load_skip_rules(const IniFile& ini, Settings& target,
                                 SettingsQuestions& questions) {
    Result<std::string> section = select_service(ini, target, questions);
    if (!section) return std::move(section).failure();
    target.service_section = std::move(*section);
    // Refers to the stored name, since the local result has just been moved from.
    const std::string& name = target.service_section;
    target.engine.FullLine = is_on_value(read_text(ini, name, "FullLine", "on"));

    RuleList rules;
    for (unsigned n = 1;; ++n) {
        const std::string value = read_text(ini, name, "Skip" + std::to_string(n), "");
        const std::string_view rest = skip_leading(value, target.list_separators);
        // A missing or empty number ends the rules, while a refused rule below only skips its own
        // number.
        if (rest.empty()) break;
        // A prefix over 78 characters is refused (a cut one would drop lines
        // the rule never named); the rules after it still count.
        std::optional<SkipRule> rule =
            parse_rule_text(rest, target.name_separators, target.list_separators);
        if (!rule) continue;
        try {
            rules.add(std::move(*rule));
        } catch (const std::bad_alloc&) {
            return no_memory_for(sizeof(SkipRule));
        }
    }
    return rules;
}

Status load_par_leaders(const IniFile& ini, Settings& target) {
    return load_numbered_list(ini, "ParLeaders", "Leader", kMaxLeaderEntry,
                              target.list_separators, target.engine.par_leaders);
}

Status load_one_space_words(const IniFile& ini, Settings& target) {
    return load_numbered_list(ini, "OneSpaceList", "Word", kMaxOneSpaceWord,
                              target.list_separators, target.engine.one_space_words);
}

void load_prog_line_chars(const IniFile& ini, Settings& target) {
    EngineSettings& engine = target.engine;
    engine.at_start = program_line_chars(ini, "AtStart");
    engine.at_end = program_line_chars(ini, "AtEnd");
    // Missing keys leave these two options off, unlike the options above whose default text is
    // "on".
    engine.Numbers = is_on_value(read_text(ini, "ProgLineDetectChars", "Numbers", ""));
    engine.FTComments = is_on_value(read_text(ini, "ProgLineDetectChars", "FTComments", ""));
}

}  // namespace zobrik
