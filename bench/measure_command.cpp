// Runs a command and prints its wall time and its CPU time (user and system,
// its waited-for children included) in seconds, and its peak resident
// memory in KiB (of the largest single process, as getrusage counts it):
//   measure_command [-o OUTPUT] COMMAND ARGS...
// prints "WALL CPU PEAK_KIB STATUS".  Fails when the command could not be
// run or was killed by a signal; its exit status is the caller's to judge.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    int first = 1;
    const char* output = nullptr;
    if (argc > 2 && std::strcmp(argv[1], "-o") == 0) {
        output = argv[2];
        first = 3;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: measure_command [-o OUTPUT] COMMAND ARGS...\n");
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        if (output) {
            int fd = open(output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || dup2(fd, 1) < 0) _exit(127);
        }
        execvp(argv[first], argv + first);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto as_seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    const double cpu = as_seconds(usage.ru_utime) + as_seconds(usage.ru_stime);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 127) {
        std::fprintf(stderr, "measure_command: %s did not run to its end\n", argv[first]);
        return 1;
    }
    std::printf("%.4f %.4f %ld %d\n", seconds, cpu, usage.ru_maxrss, WEXITSTATUS(status));
    return 0;
}
