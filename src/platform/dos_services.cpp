// Interrupt 21h: the date and time of day, which the screen's timing still
// asks for; the mount point of a path, which names the device in the
// Hardware Problem question; and the bridge from a device error to the
// critical-error vector 24h.  Files themselves are reached through the file
// system (file_system.h), not through DOS services.
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "platform/clock.h"
#include "platform/dos_errors.h"
#include "platform/machine_dos.h"
#include "platform/text_stream.h"

namespace zobrik {

namespace {

bool fail(RegBlock& out, int dos_code) {
    out.set_ax(static_cast<uint16_t>(dos_code));
    return true;
}

// A mount point of /proc/self/mountinfo, with its octal escapes undone.
std::string unescape_mount_point(const std::string& field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            if (digits.find_first_not_of("01234567") == std::string::npos) {
                text += static_cast<char>(std::stoi(digits, nullptr, 8));
                i += 3;
                continue;
            }
        }
        text += field[i];
    }
    return text;
}

bool system_date(RegBlock& out) {
    ClockReading now = read_clock();
    out.set_cx(static_cast<uint16_t>(now.year));
    out.dh = static_cast<uint16_t>(now.month);
    out.dl = static_cast<uint16_t>(now.day);
    out.al = static_cast<uint16_t>(now.weekday);
    return false;
}

bool system_time(RegBlock& out) {
    ClockReading now = read_clock();
    out.ch = static_cast<uint16_t>(now.hours);
    out.cl = static_cast<uint16_t>(now.minutes);
    out.dh = static_cast<uint16_t>(now.seconds);
    out.dl = static_cast<uint16_t>(now.hundredths);
    return false;
}

}  // namespace

std::string mount_point_of(const std::string& path) {
    std::string probe = path;
    if (probe.empty() || probe.front() != '/') {
        char current[PATH_MAX];
        if (!::getcwd(current, sizeof current)) return "/";
        probe = probe.empty() ? std::string(current) : std::string(current) + "/" + probe;
    }
    // The nearest part of the path that exists, with its links resolved.
    char resolved[PATH_MAX];
    while (!::realpath(probe.c_str(), resolved)) {
        const std::size_t slash = probe.rfind('/');
        if (slash == std::string::npos || slash == 0) return "/";
        probe.resize(slash);
    }
    const std::string real = resolved;
    FILE* table = std::fopen("/proc/self/mountinfo", "re");
    if (!table) return "/";
    std::string best = "/";
    char* line = nullptr;
    size_t capacity = 0;
    while (::getline(&line, &capacity, table) > 0) {
        // Fields: id, parent, device, root, mount point, ...
        std::string text = line;
        std::size_t start = 0;
        for (int field = 0; field < 4 && start != std::string::npos; ++field) {
            start = text.find(' ', start);
            if (start != std::string::npos) ++start;
        }
        if (start == std::string::npos) continue;
        const std::size_t end = text.find(' ', start);
        const std::string mount = unescape_mount_point(text.substr(start, end - start));
        const bool holds = mount == "/" || real == mount ||
                           (real.size() > mount.size() &&
                            real.compare(0, mount.size(), mount) == 0 && real[mount.size()] == '/');
        // A later mount on the same point covers the earlier one.
        if (holds && mount.size() >= best.size()) best = mount;
    }
    std::free(line);
    std::fclose(table);
    return best;
}

bool device_error_to_vector_24h(int error_number, bool writing, const std::string& path) {
    uint16_t code = 0x0C;  // general failure
    switch (error_number) {
        case EROFS:
            code = 0x00;  // write-protected
            break;
        case ENOMEDIUM:
        case ENXIO:
            code = 0x02;  // not ready
            break;
        case EIO:
            code = writing ? 0x0A : 0x0B;  // write or read fault
            break;
        default:
            break;
    }
    std::string device = mount_point_of(path);
    RegBlock registers;
    registers.ah = writing ? 0x01 : 0x00;
    registers.al = 0;
    registers.di = code;
    registers.pointer = device.data();
    call_interrupt_vector(0x24, registers);
    return (registers.al & 0xFF) == 1;
}

bool dos_service(const RegBlock& in, RegBlock& out) {
    switch (in.ah & 0xFF) {
        case 0x2A:
            return system_date(out);
        case 0x2C:
            return system_time(out);
        default:
            return fail(out, kDosInvalidFunction);
    }
}

}  // namespace zobrik
