// A tmux server of the test's own with one pane, to run the program on a
// real terminal and read what the terminal shows.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/run_process.h"

namespace zobrik::test {

// The tmux on the PATH, or empty when there is none.
inline std::string find_tmux() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && access((dir + "/tmux").c_str(), X_OK) == 0) return dir + "/tmux";
    return "";
}

class TmuxPane {
  public:
    TmuxPane(std::string tmux, int columns, int rows)
        : tmux_(std::move(tmux)),
          socket_("zobrik-test-" + std::to_string(getpid()) + "-" + std::to_string(++panes_)) {
        started_ = run({"new-session", "-d", "-s", "t", "-x", std::to_string(columns), "-y",
                        std::to_string(rows), "-e", "LANG=C.UTF-8", "sh"})
                       .exit_code == 0;
    }
    ~TmuxPane() { run({"kill-server"}); }
    TmuxPane(const TmuxPane&) = delete;
    TmuxPane& operator=(const TmuxPane&) = delete;
    bool started() const { return started_; }

    // Types a command line and Enter.
    void type_line(const std::string& text) {
        run({"send-keys", "-t", "t", "-l", text});
        run({"send-keys", "-t", "t", "Enter"});
    }
    // Types text as it stands.
    void type(const std::string& text) { run({"send-keys", "-t", "t", "-l", text}); }
    // Keys by their tmux names ("Escape", "Down", "C-c"), in one go.
    void keys(const std::vector<std::string>& names) {
        std::vector<std::string> args = {"send-keys", "-t", "t"};
        args.insert(args.end(), names.begin(), names.end());
        run(args);
    }
    // One key by its tmux name.
    void key(const std::string& name) { keys(std::vector<std::string>{name}); }
    // Everything the program sends to the terminal from now on is copied
    // into `file`, escapes and all.
    void record(const std::string& file) {
        run({"pipe-pane", "-o", "-t", "t", "cat > '" + file + "'"});
    }
    // The terminal's size, as when its window is resized.
    void resize(int columns, int rows) {
        run({"resize-window", "-t", "t", "-x", std::to_string(columns), "-y",
             std::to_string(rows)});
    }
    // What the pane shows; with escapes, with its colours as SGR sequences.
    std::string capture(bool escapes = false) {
        std::vector<std::string> args = {"capture-pane", "-p", "-t", "t"};
        if (escapes) args.push_back("-e");
        return run(args).out;
    }
    // Captures until the text shows and the pane has stopped changing (a
    // box may still be half drawn when its title appears), for up to
    // `seconds`.
    std::string wait_for(const std::string& text, int seconds = 20) {
        std::string shown;
        std::string before;
        for (int i = 0; i < seconds * 20; ++i) {
            shown = capture();
            if (shown.find(text) != std::string::npos && shown == before) break;
            before = shown;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return shown;
    }

    // The cell (row, column, from 0) where `text` first shows, counted in
    // characters; false when it does not show.
    bool find_cell(const std::string& text, int& row, int& column) {
        std::stringstream lines(capture());
        std::string line;
        for (row = 0; std::getline(lines, line); ++row) {
            const std::size_t at = line.find(text);
            if (at == std::string::npos) continue;
            column = 0;
            for (std::size_t i = 0; i < at; ++i)
                if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++column;
            return true;
        }
        return false;
    }
    // A press of the left mouse button on the first character of `text`, as
    // the terminal reports it (SGR), with its release or without one.
    bool press_on(const std::string& text, bool release) {
        return mouse_on(text, release ? "\x1b[<0;@M\x1b[<0;@m" : "\x1b[<0;@M");
    }
    // A motion onto `text` with the left button held.
    bool drag_to(const std::string& text) { return mouse_on(text, "\x1b[<32;@M"); }
    // Sends the reports, each "@" replaced with the cell of `text`.
    bool mouse_on(const std::string& text, std::string reports) {
        int row = 0, column = 0;
        if (!find_cell(text, row, column)) return false;
        const std::string at = std::to_string(column + 1) + ";" + std::to_string(row + 1);
        for (std::size_t i = reports.find('@'); i != std::string::npos; i = reports.find('@', i))
            reports.replace(i, 1, at);
        type(reports);
        return true;
    }

  private:
    ProcessResult run(std::vector<std::string> args) {
        args.insert(args.begin(), {"-L", socket_, "-f", "/dev/null"});
        ProcessOptions options;
        options.environment = {"LANG=C.UTF-8"};
        options.unset = {"TMUX"};
        options.timeout_seconds = 20;
        return run_process(tmux_, args, options);
    }
    static inline int panes_ = 0;
    std::string tmux_;
    std::string socket_;
    bool started_ = false;
};

}  // namespace zobrik::test
