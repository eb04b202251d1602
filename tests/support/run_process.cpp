/*
 * Runs a program as a child process with its standard streams on pipes. run_process gets the
 * variables from child_environment, forks, and in the child calls exec_child, which does not come
 * back. The parent serves the pipes from one poll loop until both outputs have closed or the
 * deadline has passed. It then closes what is still open and waits for the child, whose status
 * completes the result.
 */
#include "support/run_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace zobrik::test {

std::string zobrik_binary() {
    return ZOBRIK_BINARY;
}

// Two defaults come first, less those the test names, then the test's own entries. Inherited
// variables are copied unless unset or replaced, so no inherited value stands beside its
// replacement. A name in both `unset` and `environment` ends up set, since the test's entries are
// added without a look at `unset`.
std::vector<std::string> child_environment(const ProcessOptions& options) {
    // The programs a test starts must not find the settings of the user who
    // runs the tests: unless the test names them, ZOBRIK_INI is not set and
    // the configuration directory is one that holds nothing.
    std::vector<std::string> extras = {
        "ZOBRIK_INI=", std::string("XDG_CONFIG_HOME=") + ZOBRIK_TEST_PROGRAM_DIR + "/no-config"};
    const auto named_by_test = [&options](const std::string& name) {
        for (const auto& u : options.unset)
            if (u == name) return true;
        for (const auto& extra : options.environment)
            if (extra.substr(0, extra.find('=')) == name) return true;
        return false;
    };
    std::erase_if(extras, [&](const std::string& extra) {
        return named_by_test(extra.substr(0, extra.find('=')));
    });
    extras.insert(extras.end(), options.environment.begin(), options.environment.end());

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool drop = named_by_test(name);
        for (const auto& extra : extras)
            drop |= extra.substr(0, extra.find('=')) == name;
        if (!drop) env.push_back(entry);
    }
    env.insert(env.end(), extras.begin(), extras.end());
    return env;
}

// argv and envp only borrow from the strings, which must live until execve. The directory changes
// first, so a relative `program` is found from there; PATH is not searched.
void exec_child(const std::string& program, const std::vector<std::string>& args,
                std::vector<std::string> environment, const std::string& working_dir) {
    if (!working_dir.empty() && chdir(working_dir.c_str()) != 0) _exit(127);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    execve(program.c_str(), argv.data(), envp.data());
    // _exit skips the exit handlers and the unflushed stdio buffers that the fork copied from the
    // test.
    _exit(127);
}

ProcessResult run_process(const std::string& program, const std::vector<std::string>& args,
                          const ProcessOptions& options) {
    int in_pipe[2], out_pipe[2], err_pipe[2];
    if (pipe2(in_pipe, O_CLOEXEC) || pipe2(out_pipe, O_CLOEXEC) || pipe2(err_pipe, O_CLOEXEC))
        throw std::runtime_error("pipe failed");

    const std::vector<std::string> env_strings = child_environment(options);

    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(in_pipe[0], 0);
        dup2(out_pipe[1], 1);
        dup2(err_pipe[1], 2);
        exec_child(program, args, env_strings, options.working_dir);
    }
    // While the parent held a write end of the outputs, read would never report their end.
    close(in_pipe[0]);
    close(out_pipe[1]);
    close(err_pipe[1]);

    ProcessResult result;
    std::size_t written = 0;
    int in_fd = in_pipe[1];
    if (options.input.empty()) {
        close(in_fd);
        in_fd = -1;
    } else {
        // A blocking write of a long input could stall while the child itself waits for its output
        // to be read.
        fcntl(in_fd, F_SETFL, O_NONBLOCK);
    }
    // Writing to a child that has closed its input would otherwise kill the test process; ignored,
    // the signal becomes a failed write.
    signal(SIGPIPE, SIG_IGN);
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(options.timeout_seconds);
    int out_fd = out_pipe[0], err_fd = err_pipe[0];
    while (out_fd >= 0 || err_fd >= 0) {
        pollfd fds[3];
        int n = 0;
        if (out_fd >= 0) fds[n++] = {out_fd, POLLIN, 0};
        if (err_fd >= 0) fds[n++] = {err_fd, POLLIN, 0};
        if (in_fd >= 0) fds[n++] = {in_fd, POLLOUT, 0};
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        if (left <= 0) {
            result.timed_out = true;
            kill(pid, SIGKILL);
            break;
        }
        // After EINTR every revents is still 0, so the pass below does nothing and the time left
        // is worked out afresh.
        if (poll(fds, n, static_cast<int>(left)) < 0 && errno != EINTR) break;
        for (int i = 0; i < n; ++i) {
            if (!fds[i].revents) continue;
            int fd = fds[i].fd;
            if (fd == in_fd) {
                ssize_t put =
                    write(fd, options.input.data() + written, options.input.size() - written);
                if (put > 0) written += static_cast<std::size_t>(put);
                if (put < 0 || written == options.input.size()) {
                    close(in_fd);
                    in_fd = -1;
                }
                continue;
            }
            char buffer[65536];
            ssize_t got = read(fd, buffer, sizeof buffer);
            // 0 is the end of the output; an error is treated alike, and -1 takes the pipe out of
            // the next poll.
            if (got <= 0) {
                close(fd);
                (fd == out_fd ? out_fd : err_fd) = -1;
            } else {
                (fd == out_fd ? result.out : result.err)
                    .append(buffer, static_cast<std::size_t>(got));
            }
        }
    }
    if (in_fd >= 0) close(in_fd);
    if (out_fd >= 0) close(out_fd);
    if (err_fd >= 0) close(err_fd);
    int status = 0;
    waitpid(pid, &status, 0);
    // A program that could not be started shows up here as exit code 127.
    if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

}  // namespace zobrik::test
