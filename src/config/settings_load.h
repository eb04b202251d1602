// The settings load: ZOBRIK.INI into a Settings value, and the noise rules
// of the selected on-line service.
//
// It runs once at start-up, before the switches are read (they override
// what it sets).  Without an INI file every setting keeps its built-in value
// and there are no rules, leaders, one-space words or excluded extensions.
// Nothing here ends the run: what would end it comes back as a Failure.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/failure.h"
#include "base/service_list_layout.h"
#include "config/ini_reader.h"
#include "config/settings.h"
#include "platform/file_system.h"
#include "text/noise_rules.h"

namespace zobrik {

inline constexpr const char* kIniFileName = "ZOBRIK.INI";
inline constexpr std::size_t kMaxIniValue = 127;  // every text value is read with this limit
inline constexpr std::size_t kMaxServiceNames = 30;

// The questions the load may have to ask.  The defaults ask no one: the
// service counts as not chosen (as after Esc), and the run goes on without
// an INI file, as when the user skips the question.
class SettingsQuestions {
  public:
    virtual ~SettingsQuestions() = default;
    // Shows the names of [Services] BBSList in the layout given; the index
    // of the one chosen, or -1 for none (Esc).
    virtual int pick_service(const std::vector<std::string>& names,
                             const ServiceListLayout& layout);
    // Asks for the INI file when none lies beside the program, starting from
    // the guess in `path`.  True with `path` naming an existing entry; false
    // when the user goes on without a file.
    virtual bool find_missing_ini(std::string& path);
};

struct LoadedSettings {
    Settings settings;
    RuleList rules;  // of the selected service; none without a file
    // Values that select nothing or were no number, one line each (no line
    // end), for the user; the load went on with the built-in value.
    std::vector<std::string> warnings;
};

// On when the first token (cut at spaces and tabs) is ON or YES in any
// letter case, or reads as a nonzero decimal number; off otherwise.
bool is_on_value(std::string_view text);

// Where the settings may be, besides the directory of the executable.
// Every text may be empty (not given).
struct IniPlaces {
    std::string named;        // $ZOBRIK_INI: the file itself
    std::string config_home;  // $XDG_CONFIG_HOME
    std::string home;         // $HOME
    std::string installed;    // the directory of the installed settings
};

// The places as this process's environment and the build name them.
IniPlaces ini_places();

// The first that exists of: the named file; ZOBRIK.INI in the user's
// configuration directory (config_home/zobrik, else home/.config/zobrik);
// `file_name` beside the executable (its real path, links followed),
// whatever the letter case of the name there; the installed one.  Then it
// asks.  True with `path` naming the file; false (and `path` empty) when
// there is none.
//
// The environment is outside input: an empty value counts as not given.  A
// relative named file is taken from the current directory, as a name on
// the command line is; a relative config_home is passed over (home/.config
// is used in its place) and so is a relative home, since neither says
// where it is relative to.
bool find_ini_file(const char* argument0, std::string_view file_name, const IniPlaces& places,
                   SettingsQuestions& questions, std::string& path);

// Finds the INI file and loads everything from it.  Fails with code 1
// ("Error in selecting a BBS") when no service is chosen, code 6 when
// memory runs out.
Result<LoadedSettings> load_settings(FileSystem& fs, const char* argument0,
                                     SettingsQuestions& questions,
                                     std::string_view file_name = kIniFileName);
Result<LoadedSettings> load_settings(FileSystem& fs, const char* argument0,
                                     const IniPlaces& places, SettingsQuestions& questions,
                                     std::string_view file_name = kIniFileName);

// The same for a file already read.
Result<LoadedSettings> load_settings_from(const IniFile& ini, SettingsQuestions& questions);

// The steps of the load, in the order load_settings_from takes them; each
// reads `ini` into `target` (the separators must be in place).
Status load_excluded_extensions(const IniFile& ini, Settings& target);
// The section name of the service to use: [Services] Selected, or the one
// chosen from BBSList.
Result<std::string> select_service(const IniFile& ini, const Settings& target,
                                   SettingsQuestions& questions);
// Selects the service first; FullLine goes into target.engine.
Result<RuleList> load_skip_rules(const IniFile& ini, Settings& target,
                                 SettingsQuestions& questions);
Status load_par_leaders(const IniFile& ini, Settings& target);
Status load_one_space_words(const IniFile& ini, Settings& target);
void load_prog_line_chars(const IniFile& ini, Settings& target);

}  // namespace zobrik
