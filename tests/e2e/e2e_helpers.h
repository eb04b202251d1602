// Helpers of the end-to-end tests: scratch trees, file facts, a child
// process that a test can talk to and signal while it runs, a terminal for
// it, and small mounted file systems for the fault tests.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/run_process.h"
#include "support/scoped_temp_dir.h"

namespace zobrik::test {

namespace fs = std::filesystem;

// The usage text as the program prints it, written out here so that the
// tests check the program's own copy.
inline constexpr const char* kUsage =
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

// A paragraph that the engine re-flows (its first line is longer than the
// limit), so a file holding it always changes.
inline std::string changing_text(int seed = 0) {
    std::string line;
    for (int i = 0; i < 14; ++i)
        line += "word" + std::to_string(seed + i) + " alpha beta ";
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line + "\nand a short closing line.\n";
}

// Short lines only: nothing to re-flow, so the file comes out unchanged.
inline std::string unchanging_text() {
    return "A short line.\nAnother short line.\n";
}

// The text with every occurrence of `path` replaced by "<root>", so that
// runs in different scratch trees can be compared.
inline std::string scrub(std::string text, const std::string& path) {
    for (std::size_t at; (at = text.find(path)) != std::string::npos;)
        text.replace(at, path.size(), "<root>");
    return text;
}

struct FileFacts {
    ino_t inode = 0;
    mode_t mode = 0;
    timespec mtime{};
    off_t size = 0;
};

inline FileFacts facts_of(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) throw std::runtime_error("no such file " + path);
    return {status.st_ino, status.st_mode, status.st_mtim, status.st_size};
}

inline void set_mtime(const std::string& path, time_t seconds) {
    timespec times[2] = {{seconds, 0}, {seconds, 0}};
    if (::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
        throw std::runtime_error("utimensat " + path);
}

inline time_t local_time(int year, int month, int day, int hour = 12) {
    tm moment{};
    moment.tm_year = year - 1900;
    moment.tm_mon = month - 1;
    moment.tm_mday = day;
    moment.tm_hour = hour;
    moment.tm_isdst = -1;
    return mktime(&moment);
}

// Every regular file under `root`, by path relative to it, with its bytes.
inline std::map<std::string, std::string> tree_contents(const std::string& root) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && !entry.is_symlink())
            contents[fs::relative(entry.path(), root).string()] = read_file(entry.path().string());
    }
    return contents;
}

inline std::vector<std::string> names_in(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The originals of a tree: for every file, its text must still be in its
// directory under its own name or under a backup name (*.BAK).
inline std::vector<std::string> lost_originals(
    const std::string& root, const std::map<std::string, std::string>& originals) {
    std::vector<std::string> lost;
    for (const auto& [relative, bytes] : originals) {
        const fs::path path = fs::path(root) / relative;
        bool found = false;
        if (fs::exists(fs::symlink_status(path)) && read_file(path.string()) == bytes) found = true;
        for (const auto& entry : fs::directory_iterator(path.parent_path())) {
            if (found) break;
            const std::string name = entry.path().filename().string();
            if (name.size() > 4 && name.substr(name.size() - 4) == ".BAK" &&
                entry.is_regular_file() && read_file(entry.path().string()) == bytes)
                found = true;
        }
        if (!found) lost.push_back(relative);
    }
    return lost;
}

// A scratch tree for one test: data/ holds the files, tmp/ is TEMP.
// The sample settings with line arrays of `size` bytes.
inline std::string sample_ini_with_arrays(int size) {
    std::string text = read_file(std::string(ZOBRIK_SOURCE_DIR) + "/examples/ZOBRIK.INI");
    const std::size_t at = text.find("\nArraySize=");
    if (at == std::string::npos) throw std::runtime_error("the sample INI sets no ArraySize");
    const std::size_t end = text.find('\n', at + 1);
    text.replace(at, end - at, "\nArraySize=" + std::to_string(size));
    return text;
}

class Scratch {
  public:
    Scratch() {
        fs::create_directories(data());
        fs::create_directories(temp());
    }
    std::string data() const { return dir_.path() + "/data"; }
    std::string temp() const { return dir_.path() + "/tmp"; }
    std::string root() const { return dir_.path(); }
    std::string at(const std::string& relative) const { return data() + "/" + relative; }
    void put(const std::string& relative, const std::string& bytes) const {
        fs::create_directories(fs::path(at(relative)).parent_path());
        write_file(at(relative), bytes);
    }
    // The runs read this INI text in place of the sample beside the program.
    void use_ini(const std::string& text) {
        write_file(root() + "/ZOBRIK.INI", text);
        ini_ = root() + "/ZOBRIK.INI";
    }
    ProcessOptions options(const std::string& input = "") const {
        ProcessOptions o;
        o.working_dir = data();
        o.input = input;
        o.environment = {"TEMP=" + temp()};
        if (!ini_.empty()) o.environment.push_back("ZOBRIK_INI=" + ini_);
        o.unset = {"TMPDIR"};
        return o;
    }
    ProcessResult run(const std::vector<std::string>& args, const std::string& input = "") const {
        return run_process(zobrik_binary(), args, options(input));
    }

  private:
    ScopedTempDir dir_;
    std::string ini_;
};

// A child process that runs while the test talks to it.
class Child {
  public:
    Child(const std::string& program, const std::vector<std::string>& args,
          const ProcessOptions& options, bool keep_input_open = true) {
        int in_pipe[2], out_pipe[2];
        if (pipe2(in_pipe, O_CLOEXEC) || pipe2(out_pipe, O_CLOEXEC))
            throw std::runtime_error("pipe");
        std::vector<std::string> env = child_environment(options);
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in_pipe[0], 0);
            dup2(out_pipe[1], 1);
            dup2(out_pipe[1], 2);
            exec_child(program, args, env, options.working_dir);
        }
        close(in_pipe[0]);
        close(out_pipe[1]);
        in_ = in_pipe[1];
        out_ = out_pipe[0];
        if (!options.input.empty()) send(options.input);
        if (!keep_input_open) close_input();
    }
    ~Child() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        close_input();
        if (out_ >= 0) close(out_);
    }

    void send(const std::string& bytes) {
        signal(SIGPIPE, SIG_IGN);
        if (in_ >= 0 && write(in_, bytes.data(), bytes.size()) < 0) close_input();
    }
    void close_input() {
        if (in_ >= 0) close(in_);
        in_ = -1;
    }
    void signal_child(int number) { kill(pid_, number); }

    // Reads output until it holds `text` after `from`; false after the timeout.
    bool wait_for_output(const std::string& text, std::size_t from = 0, int timeout_ms = 20000) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (output_.find(text, from) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  deadline - std::chrono::steady_clock::now())
                                  .count();
            if (left <= 0 || !read_some(static_cast<int>(left))) return false;
        }
        return true;
    }

    // Waits for the end; returns the exit code, or -signal.
    int wait_exit(int timeout_ms = 60000) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (std::chrono::steady_clock::now() < deadline) {
            read_some(20);
            int status = 0;
            pid_t done = waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                pid_ = -1;
                while (read_some(0)) {
                }
                return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
            }
        }
        return -1000;
    }
    const std::string& output() const { return output_; }

  private:
    bool read_some(int timeout_ms) {
        if (out_ < 0) return false;
        pollfd fd{out_, POLLIN, 0};
        if (poll(&fd, 1, timeout_ms) <= 0) return false;
        char buffer[65536];
        ssize_t got = read(out_, buffer, sizeof buffer);
        if (got <= 0) {
            close(out_);
            out_ = -1;
            return false;
        }
        output_.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string output_;
};

// A small tmpfs mounted on `directory` for one test (needs the superuser).
class SmallDisk {
  public:
    SmallDisk(const std::string& directory, const std::string& size) : directory_(directory) {
        fs::create_directories(directory);
        const std::string options = "size=" + size + ",mode=0755";
        mounted_ = ::mount("tmpfs", directory.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(directory_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    bool make_read_only() {
        return ::mount(nullptr, directory_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

  private:
    std::string directory_;
    bool mounted_ = false;
};

// Waits until `ready` holds; false after the timeout.
inline bool wait_until(const std::function<bool()>& ready, int timeout_ms = 20000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!ready()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

}  // namespace zobrik::test

namespace zobrik::test {

// Runs the program with a terminal as its standard input and output; the
// output as the terminal received it.
inline ProcessResult run_on_terminal(const std::vector<std::string>& args,
                                     const ProcessOptions& options) {
    ProcessResult result;
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
        throw std::runtime_error("pty");
    const std::string slave_name = ptsname(master);
    const std::string program = zobrik_binary();
    std::vector<std::string> env = child_environment(options);
    pid_t pid = fork();
    if (pid == 0) {
        setsid();
        int slave = open(slave_name.c_str(), O_RDWR);
        if (slave < 0) _exit(127);
        dup2(slave, 0);
        dup2(slave, 1);
        dup2(slave, 2);
        exec_child(program, args, env, options.working_dir);
    }
    if (!options.input.empty() && write(master, options.input.data(), options.input.size()) < 0) {
    }
    for (;;) {
        pollfd fd{master, POLLIN, 0};
        if (poll(&fd, 1, options.timeout_seconds * 1000) <= 0) {
            result.timed_out = true;
            kill(pid, SIGKILL);
            break;
        }
        char buffer[4096];
        ssize_t got = read(master, buffer, sizeof buffer);
        if (got <= 0) break;  // EIO once the child has closed the terminal
        result.out.append(buffer, static_cast<std::size_t>(got));
    }
    close(master);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

}  // namespace zobrik::test
