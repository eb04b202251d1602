// Interrupt 21h DOS services: the handle functions the file copy uses, file
// date and time, commit, and the date and time of day.
//
// Handles are the system's file descriptors.  Paths and buffers come in
// RegBlock::pointer (DS:DX).  Links are never followed when a file is
// opened or created.  A device error (read-only file system, I/O error,
// missing medium) is first offered to the device-error handler, which may ask
// for the call to be repeated.
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/clock.h"
#include "platform/dos_errors.h"
#include "platform/file_times.h"
#include "platform/machine_dos.h"
#include "platform/text_stream.h"

namespace zobrik {

int dos_error_code(int error_number) {
    switch (error_number) {
        case ENOENT:
            return kDosFileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
            return kDosPathNotFound;
        case EMFILE:
        case ENFILE:
            return kDosTooManyFiles;
        case EACCES:
        case EPERM:
        case EISDIR:
        case ELOOP:
        case ETXTBSY:
            return kDosAccessDenied;
        case EBADF:
            return kDosInvalidHandle;
        case ENOMEM:
            return kDosNoMemory;
        case EINVAL:
            return kDosInvalidAccess;
        case EXDEV:
            return kDosNotSameDevice;
        case EROFS:
            return kDosWriteProtected;
        case EEXIST:
            return kDosFileExists;
        default:
            return kDosGeneralFailure;
    }
}

namespace {

bool fail(RegBlock& out, int dos_code) {
    out.set_ax(static_cast<uint16_t>(dos_code));
    return true;
}

// The path of an open handle, for the device-error message.
std::string path_of_handle(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link, target, sizeof target - 1);
    return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

// True when the failed call with `error_number` is to be made again.
bool try_again(int error_number, bool writing, const char* path, int fd = -1) {
    if (error_number == EINTR) return true;
    DeviceErrorHandler handler = device_error_handler();
    if (!is_device_error(error_number) || !handler) return false;
    return handler(error_number, writing, path ? std::string(path) : path_of_handle(fd));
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

bool open_file(const RegBlock& in, RegBlock& out, int flags, mode_t mode) {
    const char* path = static_cast<const char*>(in.pointer);
    if (!path) return fail(out, kDosPathNotFound);
    for (;;) {
        int fd = ::open(path, flags | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            if (fd > 0xFFFF) {
                ::close(fd);
                return fail(out, kDosTooManyFiles);
            }
            out.set_ax(static_cast<uint16_t>(fd));
            return false;
        }
        int err = errno;
        if (!try_again(err, (flags & O_ACCMODE) != O_RDONLY, path))
            return fail(out, dos_error_code(err));
    }
}

bool create_file(const RegBlock& in, RegBlock& out) {
    // Attribute bit 0 (read-only) makes a file its owner may not write.
    const mode_t mode = (in.cx() & 0x01) ? 0444 : 0666;
    return open_file(in, out, O_WRONLY | O_CREAT | O_TRUNC, mode);
}

bool open_existing(const RegBlock& in, RegBlock& out) {
    static const int kAccess[] = {O_RDONLY, O_WRONLY, O_RDWR};
    const unsigned access = in.al & 0x07;
    if (access > 2) return fail(out, kDosInvalidAccess);
    return open_file(in, out, kAccess[access], 0);
}

bool close_handle(const RegBlock& in, RegBlock& out) {
    // A close interrupted by a signal has still released the descriptor.
    if (::close(in.bx()) != 0 && errno != EINTR) return fail(out, dos_error_code(errno));
    return false;
}

bool read_handle(const RegBlock& in, RegBlock& out) {
    for (;;) {
        ssize_t got = ::read(in.bx(), in.pointer, in.cx());
        if (got >= 0) {
            out.set_ax(static_cast<uint16_t>(got));
            return false;
        }
        int err = errno;
        if (!try_again(err, false, nullptr, in.bx())) return fail(out, dos_error_code(err));
    }
}

bool write_handle(const RegBlock& in, RegBlock& out) {
    // As on DOS, a full disk is no error: the call stores fewer bytes than
    // it was given, and the caller sees the shortfall.
    const char* data = static_cast<const char*>(in.pointer);
    std::size_t done = 0;
    const std::size_t count = in.cx();
    while (done < count) {
        ssize_t put = ::write(in.bx(), data + done, count - done);
        if (put > 0) {
            done += static_cast<std::size_t>(put);
            continue;
        }
        int err = put == 0 ? ENOSPC : errno;
        if (err == ENOSPC || err == EDQUOT || err == EFBIG) break;
        if (!try_again(err, true, nullptr, in.bx())) {
            if (done > 0) break;
            return fail(out, dos_error_code(err));
        }
    }
    out.set_ax(static_cast<uint16_t>(done));
    return false;
}

bool file_date_time(const RegBlock& in, RegBlock& out) {
    if (in.al == 0) {
        struct stat status {};
        if (::fstat(in.bx(), &status) != 0) return fail(out, dos_error_code(errno));
        DosStamp stamp = dos_stamp_of(status.st_mtim.tv_sec);
        out.set_dx(stamp.date);
        out.set_cx(stamp.time);
        return false;
    }
    if (in.al == 1) {
        int64_t seconds = seconds_of_dos_stamp({in.dx(), in.cx()});
        if (seconds < 0) return fail(out, kDosInvalidAccess);
        timespec times[2];
        times[0].tv_sec = 0;
        times[0].tv_nsec = UTIME_OMIT;
        times[1].tv_sec = static_cast<time_t>(seconds);
        times[1].tv_nsec = 0;
        if (::futimens(in.bx(), times) != 0) return fail(out, dos_error_code(errno));
        return false;
    }
    return fail(out, kDosInvalidFunction);
}

bool commit_file(const RegBlock& in, RegBlock& out) {
    for (;;) {
        if (::fsync(in.bx()) == 0) return false;
        int err = errno;
        if (!try_again(err, true, nullptr, in.bx())) return fail(out, dos_error_code(err));
    }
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
        case 0x3C:
            return create_file(in, out);
        case 0x3D:
            return open_existing(in, out);
        case 0x3E:
            return close_handle(in, out);
        case 0x3F:
            return read_handle(in, out);
        case 0x40:
            return write_handle(in, out);
        case 0x57:
            return file_date_time(in, out);
        case 0x68:
            return commit_file(in, out);
        default:
            return fail(out, kDosInvalidFunction);
    }
}

}  // namespace zobrik
