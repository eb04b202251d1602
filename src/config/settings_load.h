// The settings load: ZOBRIK.INI into `settings` and `text_lists`, and the
// noise rules of the selected on-line service.
//
// It runs once at start-up, before the switches are read (they override
// what it sets).  Without an INI file every setting keeps its built-in value
// and there are no rules, leaders, one-space words or excluded extensions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/noise_rules.h"

namespace zobrik {

inline constexpr const char* kIniFileName = "ZOBRIK.INI";
inline constexpr std::size_t kMaxIniValue = 127;  // every text value is read with this limit
inline constexpr std::size_t kMaxServiceNames = 30;

// Where the " Select a BBS " list goes, as select_service works it out.
struct ServiceListLayout {
    int top = 0;    // screen row
    int left = 0;   // screen column
    int rows = 0;   // names shown at once (at most 15)
    int width = 0;  // the longest name, at least 14
};

// Shows the names of [Services] BBSList and returns the index of the one
// chosen, or -1 when the user pressed Esc.  The hook does the whole
// exchange: break checks off and the mouse pointer shown while the list is
// up, both put back afterwards.  Without a hook the choice counts as Esc.
using ServicePickList = int (*)(const std::vector<std::string>& names,
                                const ServiceListLayout& layout);
void set_service_pick_list(ServicePickList pick_list);

// Asks for the INI file when none lies beside the program.  Called with the
// first guess in `path`; true with `path` naming an existing entry, false
// when the user goes on without a file.  Without a hook the run goes on
// without one, as when the user skips the question.
using MissingIniPrompt = bool (*)(std::string& path);
void set_missing_ini_prompt(MissingIniPrompt prompt);

// On when the first token (cut at spaces and tabs) is ON or YES in any
// letter case, or reads as a nonzero decimal number; off otherwise.
bool is_on_value(std::string_view text);

// Looks for `file_name` beside the executable (its real path, links
// followed), whatever the letter case of the name there, then asks.  True
// with `path` naming the file; false (and `path` empty) when there is none.
bool find_ini_file(const char* const* argv, std::string_view file_name, std::string& path);

// Finds the INI file and loads everything from it; returns the rules of the
// selected service (none when there is no file).  May end the run: code 1
// when no service is chosen, code 6 when memory runs out.
RuleList load_settings(const char* const* argv, std::string_view file_name = kIniFileName);

// The same for a file already found.
RuleList load_settings_from(const std::string& ini_path);

// The steps of the load, each reading the file at `ini_path`.
void select_service(std::string& section, const std::string& ini_path);
void load_excluded_extensions(const std::string& ini_path);
RuleList load_skip_rules(const std::string& ini_path);  // selects the service first
void load_par_leaders(const std::string& ini_path);
void load_one_space_words(const std::string& ini_path);
void load_prog_line_chars(const std::string& ini_path);

}  // namespace zobrik
