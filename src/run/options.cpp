/*
 * Sorts the command line into switches and file names and turns the switches into settings. The
 * scans start at element 1, and those looking for switches stop where end_of_switches finds "--".
 * Help and version requests have their own functions and change no settings. apply_switches walks
 * a switch argument from one "-" to the next, handing date text to parse_date_switch and a line
 * limit to read_number, and returns the first bad switch as a Failure.
 */
#include "run/options.h"

#include <climits>
#include <cstdio>

#include "base/ascii.h"
#include "base/exit_codes.h"
#include "config/settings.h"

namespace zobrik {

const char* const kUsageText =
    "\t\t  Clean Up and Word-Wrap Capture Files\n"
    "\n"
    "  Usage:  ZOBRIK [options] file1 ... [options]\n"
    "\n"
    "  -nn\t\tLine limit in characters (default is 75)\n"
    "  -S\t\tLook for matching file names also in subdirectories\n"
    "  -D:mm-dd-yy\tOperate on files from date mm-dd-yy\n"
    "  -B\t\tSave original files with extension changed to BAK (default)\n"
    "  -B-\t\tDon't save original files\n"
    "  -P\t\tPrompt for confirmation before cleaning each file\n"
    "  -J\t\tRight justify paragraph lines\n"
    "  -C\t\tCount, but don't modify, lines longer than limit\n"
    "  -U\t\tUnwrap: prepare file(s) for use by a word processor\n"
    "  -R\t\tRecord names of changed files in ZOBRIK.LST\n"
    "  file1 ...\tFile(s) to be cleaned up (wildcards OK)\n"
    "\n";

namespace {

// The largest line limit: the input arrays must still hold limit + 2.
constexpr long kLargestLineLimit = 65533;
// The last year a packed DOS date can hold.
constexpr long kLastDosYear = 2107;

// Reads a decimal number as the C library's atoi does (leading blanks, a
// sign, digits up to the first other character), held within the range of
// a long.  `end` receives the index after the digits.
long read_number(const std::string& text, std::size_t start, std::size_t& end) {
    std::size_t i = start;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long value = 0;
    while (i < text.size() && is_digit(text[i])) {
        // Once value reaches LONG_MAX / 10, further digits are consumed but not added, so the
        // product cannot overflow. The result is by then far above kLargestLineLimit, so the
        // caller still refuses it, and `end` still lands past the whole number.
        if (value < LONG_MAX / 10) value = value * 10 + (text[i] - '0');
        ++i;
    }
    end = i;
    return negative ? -value : value;
}

Failure option_error(Message message, const std::string& argument) {
    return Failure{kExitBadSwitch, message, argument, false, {}};
}

}  // namespace

const char* const kVersionText = "zobrik " ZOBRIK_VERSION "\n";

bool is_switch_argument(const std::string& argument) {
    return !argument.empty() && argument[0] == '-';
}

std::size_t end_of_switches(const std::vector<std::string>& arguments) {
    for (std::size_t i = 1; i < arguments.size(); ++i)
        if (arguments[i] == kEndOfSwitches) return i;
    return arguments.size();
}

std::vector<std::string> file_arguments(const std::vector<std::string>& arguments) {
    std::vector<std::string> names;
    const std::size_t end = end_of_switches(arguments);
    // Element `end`, the "--" itself, matches neither half and is dropped. Without a "--", `end`
    // equals the size, so only the second half can hold.
    for (std::size_t i = 1; i < arguments.size(); ++i)
        if (i > end || (i < end && !is_switch_argument(arguments[i])))
            names.push_back(arguments[i]);
    return names;
}

LongOption long_option_request(const std::vector<std::string>& arguments) {
    const std::size_t end = end_of_switches(arguments);
    // The first match decides: "--version --help" gives Version, while "-h --version" gives None.
    // The empty string passed to asks_for_help fills element 0, which that function skips.
    for (std::size_t i = 1; i < end; ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help") return LongOption::Help;
        if (argument == "--version") return LongOption::Version;
        // A help request of the short form, written first, is answered as
        // such.
        if (asks_for_help({"", argument})) return LongOption::None;
    }
    return LongOption::None;
}

std::optional<int> answer_long_options(const std::vector<std::string>& arguments) {
    switch (long_option_request(arguments)) {
        case LongOption::Help:
            std::fputs(kUsageText, stdout);
            break;
        case LongOption::Version:
            std::fputs(kVersionText, stdout);
            break;
        case LongOption::None:
            return std::nullopt;
    }
    std::fflush(stdout);
    return kExitDone;
}

bool asks_for_help(const std::vector<std::string>& arguments) {
    const std::size_t end = end_of_switches(arguments);
    for (std::size_t i = 1; i < end; ++i) {
        const std::string& argument = arguments[i];
        // "--help" must be left out by name, because the search below would take the "-h" inside
        // it for a short request.
        if (!is_switch_argument(argument) || argument == "--help" || argument == "--version")
            continue;
        // Each "-" is tried, so a request glued behind other switches counts: "-75-h" matches at
        // index 3. A "-" at the very end yields '\0' and matches nothing.
        for (std::size_t at = argument.find('-'); at != std::string::npos;
             at = argument.find('-', at + 1)) {
            const char next = at + 1 < argument.size() ? argument[at + 1] : '\0';
            if (next == '?' || next == 'h' || next == 'H') return true;
        }
    }
    return false;
}

Status check_help_request(Console& console, const std::vector<std::string>& arguments) {
    if (!asks_for_help(arguments)) return {};
    console.write("\n\n");
    console.write(kUsageText);
    return Failure::ending(kExitHelp);
}

namespace {

// Within the years parse_date_switch accepts, the century rule matters twice: 2000 is a leap year,
// 2100 is not.
bool is_leap_year(long year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table unchecked; parse_date_switch tests it first.
long days_in_month(long month, long year) {
    constexpr long kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && is_leap_year(year) ? 29 : kDays[month - 1];
}

// Digits from `at`, at most four of them; false when there are none or
// more.  A longer run is no number of a date, however it would wrap.
bool read_date_number(const std::string& text, std::size_t& at, long& value) {
    const std::size_t start = at;
    value = 0;
    while (at < text.size() && is_digit(text[at])) {
        if (at - start == 4) return false;
        value = value * 10 + (text[at++] - '0');
    }
    return at > start;
}

}  // namespace

// `date` is written only when every test passes, but `end` is already set when a number proves out
// of range.
bool parse_date_switch(const std::string& text, uint16_t& date, std::size_t& end) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == ':')
        ++at;
    long parts[3] = {};
    for (int n = 0; n < 3; ++n) {
        if (n > 0) {
            if (at >= text.size() || text[at] != '-') return false;
            ++at;
        }
        if (!read_date_number(text, at, parts[n])) return false;
    }
    // The next switch, or nothing, follows the year.
    if (at < text.size() && text[at] != '-') return false;
    end = at;

    const long month = parts[0], day = parts[1], year = parts[2];
    // Two digits name 1980 to 2079; a year written in full is taken as it
    // stands, from 1980 to the last a DOS date holds.
    long full_year = year;
    // 94 becomes 1994 and 25 becomes 2025. A year such as 100 stays as it is and fails the 1980
    // test.
    if (year <= 99) full_year = year >= 80 ? year + 1900 : year + 2000;
    if (full_year < 1980 || full_year > kLastDosYear) return false;
    if (month < 1 || month > 12) return false;
    if (day < 1 || day > days_in_month(month, full_year)) return false;
    // The year since 1980 sits above four bits of month and five of day: 12-25-94 gives 14 * 512 +
    // 12 * 32 + 25 = 7577. The last date, 12-31-2107, gives 65439, so the cast loses nothing.
    date = static_cast<uint16_t>((full_year - 1980) * 512 + month * 32 + day);
    return true;
}

// Switches apply in order, so a later one can override an earlier: "-U-75" ends with a limit of
// 75, "-75-U" with 10000. On a failure, the switches read before it stay in `target`.
Status apply_switches(Settings& target, const std::vector<std::string>& arguments) {
    EngineSettings& engine = target.engine;
    bool unwrap = false;
    const std::size_t end_of_list = end_of_switches(arguments);
    for (std::size_t i = 1; i < end_of_list; ++i) {
        const std::string& argument = arguments[i];
        if (!is_switch_argument(argument)) continue;
        // Matched whole before the letter loop, which would refuse the second "-" as an unknown
        // option.
        if (argument == kPreviewOption) {
            target.preview = true;
            continue;
        }
        std::size_t at = 0;
        // Each pass reads one switch: `at` is the index of its "-", `after` the index past what it
        // used. For "-75-J" the passes start at 0 and 3.
        while (at != std::string::npos) {
            const std::size_t letter_at = at + 1;
            const char letter = letter_at < argument.size() ? argument[letter_at] : '\0';
            const char upper =
                (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 32) : letter;
            std::size_t after = letter_at + 1;
            switch (upper) {
                case 'B':
                    target.SaveOriginal = true;
                    // This "-" belongs to B, so a following switch needs its own: "-B--J" sets
                    // both, while in "-B-J" the J is passed over.
                    if (after < argument.size() && argument[after] == '-') {
                        target.SaveOriginal = false;
                        ++after;
                    }
                    break;
                case 'C':
                    target.count_only = true;
                    break;
                case 'J':
                    engine.justify = true;
                    break;
                case 'P':
                    target.prompt_each = true;
                    break;
                case 'R':
                    target.record_changes = true;
                    break;
                case 'S':
                    target.search_subdirs = true;
                    break;
                case 'U':
                    engine.MinWrapStartLength = 5;
                    engine.MaxLineLength = 10000;
                    unwrap = true;
                    break;
                case 'D': {
                    target.date_filter = true;
                    const std::string text = argument.substr(after);
                    std::size_t end = 0;
                    if (!parse_date_switch(text, target.from_date, end))
                        return option_error("Bad date in switch -D (give it as -D:mm-dd-yy)", "");
                    after += end;
                    break;
                }
                default: {
                    if (!is_digit(letter))
                        return option_error("Unknown option: -%s", argument.substr(letter_at));
                    const long limit = read_number(argument, letter_at, after);
                    if (limit > kLargestLineLimit)
                        return option_error("Line limit too large: -%s",
                                            argument.substr(letter_at, after - letter_at));
                    engine.MaxLineLength = static_cast<uint16_t>(limit);
                    engine.MinWrapStartLength =
                        std::min(engine.MinWrapStartLength, engine.MaxLineLength);
                    // The cap of 65533 keeps the sum within 65535, the largest uint16_t. The size
                    // only grows here: a limit of 75 leaves a larger ArraySize alone.
                    engine.ArraySize = std::max<uint16_t>(
                        engine.ArraySize, static_cast<uint16_t>(engine.MaxLineLength + 2));
                    break;
                }
            }
            at = after < argument.size() ? argument.find('-', after) : std::string::npos;
        }
    }
    // Done after the loop so that -U beats -J in either order, and also a justify setting already
    // in `target`.
    if (unwrap) engine.justify = false;
    return {};
}

}  // namespace zobrik
