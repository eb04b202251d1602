// Starts a program as a child process, feeds it standard input and collects
// its output and exit status.
#pragma once

#include <string>
#include <vector>

namespace zobrik::test {

struct ProcessResult {
    int exit_code = -1;  // the exit status, or -1 when the child died of a signal
    int signal = 0;      // the signal that ended it, 0 if none
    std::string out;     // standard output
    std::string err;     // standard error
    bool timed_out = false;
};

struct ProcessOptions {
    std::string working_dir;               // empty: the test's own
    std::string input;                     // bytes on standard input (then end of input)
    std::vector<std::string> environment;  // extra NAME=VALUE entries
    std::vector<std::string> unset;        // variables removed from the environment
    int timeout_seconds = 60;
};

ProcessResult run_process(const std::string& program, const std::vector<std::string>& args,
                          const ProcessOptions& options = {});

// The test's environment with the options' changes: `unset` removed,
// `environment` added or replacing.  ZOBRIK_INI is empty and
// XDG_CONFIG_HOME names a directory that does not exist, unless the options
// name them, so that no user's own settings reach a test.
std::vector<std::string> child_environment(const ProcessOptions& options);

// In a forked child: changes to the working directory and starts the program
// with the environment; never returns (exit status 127 on failure).
[[noreturn]] void exec_child(const std::string& program, const std::vector<std::string>& args,
                             std::vector<std::string> environment, const std::string& working_dir);

// The zobrik binary of this build.
std::string zobrik_binary();

}  // namespace zobrik::test
