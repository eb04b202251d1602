// The one file of process-wide state: see signals.h for why it must be so.
#include "platform/signals.h"

#include <errno.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace zobrik {

namespace {

// ---- Requests ----

volatile sig_atomic_t stop_requested = 0;
volatile sig_atomic_t interrupt_requested = 0;
bool run_signals_installed = false;

void on_stop(int) {
    stop_requested = 1;
}
void on_interrupt(int) {
    interrupt_requested = 1;
}

void handle(int signal_number, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(signal_number, &action, nullptr);
}

// ---- The terminal ----

// Plain values only: a signal handler reads them.
struct SavedTerminal {
    bool have_modes = false;  // `modes` holds standard input's modes at start
    termios modes{};
    volatile sig_atomic_t key_mode = 0;     // our modes are on standard input
    volatile sig_atomic_t full_screen = 0;  // the alternate screen is shown
    char leave_screen[256] = {};            // what puts the terminal back from full-screen
    size_t leave_screen_length = 0;
};

SavedTerminal saved;

void write_all(int fd, const char* bytes, size_t count) {
    while (count > 0) {
        const ssize_t done = write(fd, bytes, count);
        if (done < 0) {
            if (errno == EINTR) continue;
            return;
        }
        bytes += done;
        count -= static_cast<size_t>(done);
    }
}

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

void die_of_signal(int number) {
    restore_terminal();
    signal(number, SIG_DFL);
    raise(number);
}

void restore_at_exit() {
    restore_terminal();
}

}  // namespace

// ---- Requests ----------------------------------------------------------------

void install_run_signals() {
    if (run_signals_installed) return;
    run_signals_installed = true;
    // No SA_RESTART: a wait for a key must end when a stop arrives.  Every
    // other call of the platform repeats itself after EINTR.
    handle(SIGTERM, on_stop, 0);
    handle(SIGHUP, on_stop, 0);
    handle(SIGINT, on_interrupt, 0);
    handle(SIGPIPE, SIG_IGN, 0);
}

bool stop_signal_received() {
    return stop_requested != 0;
}

bool take_interrupt_signal() {
    if (!interrupt_requested) return false;
    interrupt_requested = 0;
    return true;
}

void raise_stop_request() {
    stop_requested = 1;
}
void raise_interrupt_request() {
    interrupt_requested = 1;
}
void clear_signal_requests() {
    stop_requested = 0;
    interrupt_requested = 0;
}

// ---- The terminal --------------------------------------------------------------

bool save_terminal_modes() {
    if (saved.have_modes) return true;
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved.modes) != 0) return false;
    saved.have_modes = true;
    for (int number : kFatalSignals)
        handle(number, die_of_signal, SA_RESETHAND);
    // A signal that would end the process as it stands: put the terminal back
    // first.  A handler the run installs later takes over from this one, and
    // its run then ends through the normal way out.
    for (int number : kEndingSignals) {
        struct sigaction old {};
        sigaction(number, nullptr, &old);
        if (old.sa_handler == SIG_DFL) handle(number, die_of_signal, SA_RESETHAND);
    }
    std::atexit(restore_at_exit);
    return true;
}

void enter_key_mode() {
    if (!saved.have_modes || saved.key_mode) return;
    // A background job must not set the terminal's modes: the shell and the
    // job in the foreground own them (and the try would stop this process).
    if (tcgetpgrp(STDIN_FILENO) != getpgrp()) return;
    termios modes = saved.modes;
    modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON);
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    saved.key_mode = 1;
}

// Async-signal-safe: only write and tcsetattr.
void restore_terminal() {
    const bool changed = saved.key_mode || saved.full_screen;
    if (saved.full_screen) {
        write_all(STDOUT_FILENO, saved.leave_screen, saved.leave_screen_length);
        saved.full_screen = 0;
    }
    // Modes never changed are left alone, so that a run in the background
    // does not touch them on its way out either.
    if (saved.have_modes && changed) tcsetattr(STDIN_FILENO, TCSANOW, &saved.modes);
    saved.key_mode = 0;
}

void set_full_screen_exit(const std::string& leave) {
    if (leave.size() >= sizeof saved.leave_screen) return;
    std::memcpy(saved.leave_screen, leave.data(), leave.size());
    saved.leave_screen_length = leave.size();
}

void set_full_screen(bool on) {
    saved.full_screen = on ? 1 : 0;
}

bool full_screen() {
    return saved.full_screen != 0;
}

}  // namespace zobrik
