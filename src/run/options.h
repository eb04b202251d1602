// The command-line switches.
//
// Only an argument that begins with "-" holds switches; several may be
// glued together (-75-J-R), and the date of -D and the "-" of -B- belong to
// their switch.  Letters count in either case.  A file argument never holds
// switches, since names may contain "-".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "config/settings.h"
#include "platform/console_output.h"

namespace zobrik {

// The usage text (16 lines, each ended by "\n").
extern const char* const kUsageText;

// What --version prints ("zobrik 1.1" and a line end).
extern const char* const kVersionText;

// The argument that ends the switches: every later one names files, even
// when it begins with "-".
inline constexpr const char* kEndOfSwitches = "--";

// The preview: print what the run would change, and change nothing.
inline constexpr const char* kPreviewOption = "--diff";

// True for an argument that holds switches (before the end of switches).
bool is_switch_argument(const std::string& argument);

// The index of the "--" that ends the switches; the size of the list when
// there is none.
std::size_t end_of_switches(const std::vector<std::string>& arguments);

// The arguments from element 1 on that name files, in their order: those
// before "--" that hold no switches, and every one after it.
std::vector<std::string> file_arguments(const std::vector<std::string>& arguments);

// True when a switch argument before "--" asks for help: a "-" followed by
// "?", "h" or "H".  The long options (--help, --version) are not counted.
bool asks_for_help(const std::vector<std::string>& arguments);

enum class LongOption { None, Help, Version };

// --help or --version, whichever comes first before "--"; None when there
// is neither, or when a short help request (-h) comes before them.
LongOption long_option_request(const std::vector<std::string>& arguments);

// Answers --help (the usage text) and --version (kVersionText) on standard
// output; the exit code (0) when one was asked for.  Nothing else is
// printed, so a script may read the version.
std::optional<int> answer_long_options(const std::vector<std::string>& arguments);

// Prints "\n\n" and the usage text, and fails with code 9 (an ending with
// no message), when a switch argument asks for help.
Status check_help_request(Console& console, const std::vector<std::string>& arguments);

// Reads the switches of every argument from element 1 up to "--" into the
// settings (after the INI file: they override it).  A bad switch fails with
// code 1 and its message, which the run shows followed by the usage text.
Status apply_switches(Settings& target, const std::vector<std::string>& arguments);

// The packed DOS date of the -D switch text that follows the letter (for
// "-D:12-25-94" the text ":12-25-94").  The date is three numbers (month,
// day, year) joined by "-", after any ":"; each must be in its range (the
// day in its month's; a year of two digits is 1980 to 2079, one in full
// 1980 to 2107), and only the next switch ("-") or nothing may follow.
// False otherwise.  `end` receives the index just after the date.
bool parse_date_switch(const std::string& text, uint16_t& date, std::size_t& end);

}  // namespace zobrik
