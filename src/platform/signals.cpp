#include "platform/signals.h"

#include <signal.h>

namespace zobrik {

namespace {

volatile sig_atomic_t stop_requested = 0;
volatile sig_atomic_t interrupt_requested = 0;
bool installed = false;

void on_stop(int) {
    stop_requested = 1;
}
void on_interrupt(int) {
    interrupt_requested = 1;
}

void handle(int signal_number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait for a key must end when a stop arrives.  Every
    // other call of the platform repeats itself after EINTR.
    action.sa_flags = 0;
    sigaction(signal_number, &action, nullptr);
}

}  // namespace

void install_run_signals() {
    if (installed) return;
    installed = true;
    handle(SIGTERM, on_stop);
    handle(SIGHUP, on_stop);
    handle(SIGINT, on_interrupt);
    handle(SIGPIPE, SIG_IGN);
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

}  // namespace zobrik
