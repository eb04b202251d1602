/*
 * Switches a terminal out of line mode for one byte, then puts the saved settings back; input from
 * a file or pipe is read without that step.
 */
#include "platform/console_input.h"

#include <errno.h>
#include <termios.h>
#include <unistd.h>

#include "platform/signals.h"

namespace zobrik {

int read_console_key() {
    termios saved{};
    const bool terminal = ::isatty(STDIN_FILENO) == 1 && ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios raw = saved;
        // ISIG is left as it was, so Ctrl-C can still raise its signal during the wait.
        raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    int key = -1;
    for (;;) {
        if (stop_signal_received()) break;
        unsigned char byte = 0;
        const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
        if (got == 1) {
            key = byte;
            break;
        }
        if (got < 0 && errno == EINTR) continue;  // SIGINT: keep waiting; a stop ends the loop
        break;
    }
    if (terminal) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return key;
}

}  // namespace zobrik
