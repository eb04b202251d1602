// The switches on whole argument vectors, and the date of -D.  The input is
// the arguments, each ended by a NUL.  Checked: a switch list is taken or
// refused with code 1 and a message; what it sets keeps the line limits in
// step; letters count in either case; nothing after "--" counts; every
// argument is a switch argument or a file argument, never both; and every
// -D text is read as a small reader written here from the date's rules alone
// reads it, its packed date giving back the day, month and year written.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings.h"
#include "fuzz_input.h"
#include "run/options.h"

namespace zobrik::fuzz {
namespace {

std::string settings_text(const Settings& s) {
    const EngineSettings& e = s.engine;
    return "B" + std::to_string(s.SaveOriginal) + " S" + std::to_string(s.search_subdirs) + " C" +
           std::to_string(s.count_only) + " P" + std::to_string(s.prompt_each) + " D" +
           std::to_string(s.date_filter) + ":" + std::to_string(s.from_date) + " R" +
           std::to_string(s.record_changes) + " J" + std::to_string(e.justify) + " max" +
           std::to_string(e.MaxLineLength) + " wrap" + std::to_string(e.MinWrapStartLength) +
           " array" + std::to_string(e.ArraySize);
}

std::string arguments_text(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& argument : arguments)
        text += "[" + shown(argument) + "] ";
    return text;
}

bool has_letter(const std::string& argument, char letter) {
    for (std::size_t i = 0; i + 1 < argument.size(); ++i)
        if (argument[i] == '-' && (argument[i + 1] | 0x20) == (letter | 0x20)) return true;
    return false;
}

struct Date {
    long month = 0, day = 0, year = 0;
};

// The date as its rules say: any ":"s, then month-day-year, each one to four
// digits; a year below 100 is 1980 to 2079 (as the number, so "0022" is
// 2022), a larger one is taken as it stands, from 1980 to 2107.  The day
// must lie in its month (February of a leap year has 29), and only "-" or
// nothing may follow.
bool expected_date(std::string_view text, Date& date, std::size_t& end) {
    std::size_t at = text.find_first_not_of(':');
    if (at == std::string_view::npos) return false;
    long parts[3];
    std::size_t digits[3];
    for (int n = 0; n < 3; ++n) {
        if (n > 0) {
            if (at >= text.size() || text[at] != '-') return false;
            ++at;
        }
        const std::size_t start = at;
        parts[n] = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            if (at - start < 5) parts[n] = parts[n] * 10 + (text[at] - '0');
            ++at;
        }
        digits[n] = at - start;
        if (digits[n] == 0 || digits[n] > 4) return false;
    }
    if (at < text.size() && text[at] != '-') return false;
    end = at;
    date = {parts[0], parts[1], parts[2]};
    if (date.year <= 99) date.year += date.year >= 80 ? 1900 : 2000;
    if (date.year < 1980 || date.year > 2107 || date.month < 1 || date.month > 12) return false;
    static constexpr long kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = date.year % 4 == 0 && (date.year % 100 != 0 || date.year % 400 == 0);
    const long days = date.month == 2 && leap ? 29 : kDays[date.month - 1];
    return date.day >= 1 && date.day <= days;
}

void check_date(const std::string& text) {
    uint16_t packed = 0;
    std::size_t end = 0;
    const bool read = parse_date_switch(text, packed, end);
    Date date;
    std::size_t expected_end = 0;
    const bool expected = expected_date(text, date, expected_end);
    FUZZ_CHECK(read == expected, std::string(read ? "taken" : "refused") + ": -D" + shown(text));
    if (!read) return;
    FUZZ_CHECK(end == expected_end, "date ends at " + std::to_string(end) + ": -D" + shown(text));
    const long day = packed & 31, month = packed >> 5 & 15, year = 1980 + (packed >> 9);
    FUZZ_CHECK(day == date.day && month == date.month && year == date.year,
               "-D" + shown(text) + " packed as " + std::to_string(month) + "-" +
                   std::to_string(day) + "-" + std::to_string(year));
}

struct Outcome {
    bool ok = false;
    int code = 0;
    std::string message;
    std::string settings;
};

Outcome apply(const std::vector<std::string>& arguments) {
    Settings applied;
    const Status status = apply_switches(applied, arguments);
    Outcome outcome;
    outcome.ok = status.ok();
    if (!status.ok()) {
        outcome.code = status.failure().exit_code;
        outcome.message = std::string(status.failure().message.view());
    }
    outcome.settings = settings_text(applied);
    return outcome;
}

}  // namespace
}  // namespace zobrik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace zobrik;
    using namespace zobrik::fuzz;
    Input input(data, size);
    std::vector<std::string> arguments = {"zobrik"};
    while (!input.empty())
        arguments.emplace_back(input.until('\0'));
    const std::string shown_arguments = arguments_text(arguments);

    const Outcome outcome = apply(arguments);
    if (!outcome.ok)
        FUZZ_CHECK(outcome.code == 1 && !outcome.message.empty(),
                   "refused with code " + std::to_string(outcome.code) + ": " + shown_arguments);

    const std::size_t end = end_of_switches(arguments);
    bool unwrap = false;
    for (std::size_t i = 1; i < end; ++i)
        unwrap = unwrap || (is_switch_argument(arguments[i]) && has_letter(arguments[i], 'U'));
    if (outcome.ok && !unwrap) {
        Settings applied;
        (void)apply_switches(applied, arguments);
        const EngineSettings& e = applied.engine;
        FUZZ_CHECK(uint32_t{e.ArraySize} >= uint32_t{e.MaxLineLength} + 2 &&
                       e.MinWrapStartLength <= e.MaxLineLength,
                   "limits out of step: " + outcome.settings + " from " + shown_arguments);
    }

    // Letters of the short switches count in either case; the long options
    // (--diff) are GNU's, written as they are.
    std::vector<std::string> flipped = arguments;
    for (std::size_t i = 1; i < end; ++i) {
        if (flipped[i].starts_with("--")) continue;
        for (char& c : flipped[i])
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) c ^= 0x20;
    }
    const Outcome flipped_outcome = apply(flipped);
    FUZZ_CHECK(flipped_outcome.ok == outcome.ok && flipped_outcome.settings == outcome.settings,
               "the case of the letters counted: " + shown_arguments);

    // Nothing after "--" counts, and it all names files.
    const std::vector<std::string> before_end(arguments.begin(),
                                              arguments.begin() + static_cast<long>(end));
    const Outcome cut = apply(before_end);
    FUZZ_CHECK(cut.ok == outcome.ok && cut.settings == outcome.settings,
               "an argument after -- counted: " + shown_arguments);
    std::size_t files = 0;
    for (std::size_t i = 1; i < arguments.size(); ++i)
        if (i > end || (i < end && !is_switch_argument(arguments[i]))) ++files;
    FUZZ_CHECK(file_arguments(arguments).size() == files, "file arguments: " + shown_arguments);

    // Every -D text of the arguments, read on its own.
    for (std::size_t i = 1; i < end; ++i)
        for (std::size_t at = 0; at + 1 < arguments[i].size(); ++at)
            if (arguments[i][at] == '-' && (arguments[i][at + 1] | 0x20) == 'd')
                check_date(arguments[i].substr(at + 2));
    return 0;
}
