#include "files/backups.h"

#include "base/ascii.h"

namespace zobrik {

namespace {

constexpr long kLastBackupNumber = 9999999;
// Names of up to eight characters before the extension keep that length
// when a number is added (REPORT.TXT, REPOR100.BAK); longer names simply
// take the number after them.
constexpr std::size_t kShortName = 8;

}  // namespace

Result<std::string> find_backup_name(FileSystem& fs, const std::string& name,
                                     const ReservedName& reserved) {
    const auto name_taken = [&fs, &reserved](const std::string& candidate) {
        return fs.path_kind(candidate, false) != PathKind::Missing ||
               (reserved && reserved(candidate));
    };
    // The extension starts at the last "." of the file-name part, but a
    // leading "." (.profile) starts none.
    std::string candidate = name;
    const std::size_t part = name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1;
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > part)
        candidate.replace(dot, std::string::npos, ".BAK");
    else
        candidate += ".BAK";
    if (!name_taken(candidate)) return candidate;

    const std::string directory = candidate.substr(0, part);
    const std::string base = candidate.substr(part);
    const std::size_t length = base.size() - 4;  // characters before ".BAK"
    long number = 0;
    std::size_t cut = length;
    std::size_t limit = length <= kShortName ? kShortName : std::string::npos;
    if (length == kShortName) {
        // A full name that ends in digits counts on from them (CAPTURE1 ->
        // CAPTURE2), so the numbered backups keep its own numbering.
        std::size_t first_digit = kShortName;
        while (first_digit > 1 && is_digit(base[first_digit - 1]))
            --first_digit;
        number = first_digit < kShortName
                     ? std::stol(base.substr(first_digit, kShortName - first_digit)) + 1
                     : 1;
    }
    while (name_taken(candidate)) {
        if (number > kLastBackupNumber)
            return Failure{kExitUserStop, "Could not find an available backup name for:\n%s", name,
                           true};
        const std::string digits = std::to_string(number);
        if (limit != std::string::npos && cut + digits.size() > limit) cut = limit - digits.size();
        candidate = directory + base.substr(0, cut) + digits + ".BAK";
        ++number;
    }
    return candidate;
}

}  // namespace zobrik
