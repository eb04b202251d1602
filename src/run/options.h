// The command-line switches.
//
// Only an argument that begins with "-" holds switches; several may be
// glued together (-75-J-R), and the date of -D and the "-" of -B- belong to
// their switch.  Letters count in either case.  A file argument never holds
// switches, since names may contain "-".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/failure.h"
#include "config/settings.h"
#include "platform/console_output.h"

namespace zobrik {

// The usage text (16 lines, each ended by "\n").
extern const char* const kUsageText;

// True for an argument that holds switches.
bool is_switch_argument(const std::string& argument);

// True when a switch argument asks for help: a "-" followed by "?", "h" or
// "H" (so also --help).
bool asks_for_help(const std::vector<std::string>& arguments);

// Prints "\n\n" and the usage text, and fails with code 9 (an ending with
// no message), when an argument from element 1 on asks for help.
Status check_help_request(Console& console, const std::vector<std::string>& arguments);

// Reads the switches of every argument from element 1 on into the settings
// (after the INI file: they override it).  A bad switch fails with code 1
// and its message, which the run shows followed by the usage text.
Status apply_switches(Settings& target, const std::vector<std::string>& arguments);

// Transitional: apply_switches on the run's copy of the settings; a bad
// switch leaves the switches before it applied.
void parse_options(const std::vector<std::string>& arguments);

// The packed DOS date of the -D switch text that follows the letter (for
// "-D:12-25-94" the text ":12-25-94").  False when the date is not valid.
// `end` receives the index just after the date.
bool parse_date_switch(const std::string& text, uint16_t& date, std::size_t& end);

}  // namespace zobrik
