// The plain console: a run without a terminal (under cron, in a pipe).
//
// Nothing can be shown full-screen, so no box opens; text written at the
// cursor (the questions) goes to standard error after the program's own
// output written before it; keys
// are the bytes of standard input, read only while the program waits for a
// key.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/front_end.h"

namespace zobrik {

namespace {

constexpr int kLookMs = 200;

class PlainConsole final : public FrontEnd {
  public:
    bool take_screen() override { return false; }
    void give_back_screen() override {}
    void write_cells(int, int, const uint16_t*, int) override {}
    void place_caret(int, int, bool, bool) override {}
    void flush() override {}
    ScreenSize size() override { return ScreenSize{}; }

    // Questions and their echo go to standard error, after the output
    // written before them, so that a question is seen when standard output
    // is a file or a pipe.
    void write_text(const char* bytes, size_t count) override {
        std::fflush(stdout);
        (void)std::fwrite(bytes, 1, count, stderr);
        std::fflush(stderr);
    }
    void write_output(const char* bytes, size_t count) override {
        // A failed write (a reader that went away) is ignored.
        (void)std::fwrite(bytes, 1, count, stdout);
    }
    void flush_output() override { std::fflush(stdout); }
    bool output_is_terminal() const override { return false; }
    void bell() override {}

    bool plain_bytes() const override { return true; }
    bool input_while_polling() const override { return false; }
    bool has_mouse() const override { return false; }

    int next_byte(int timeout_ms) override {
        if (timeout_ms == 0) return kNoByte;
        std::fflush(stdout);  // the question is out before the answer is read
        // A stop signal that comes just before the read must not leave it
        // waiting for ever: the wait is cut into short looks, after each of
        // which the caller looks at its requests again.
        pollfd wait{STDIN_FILENO, POLLIN, 0};
        const int ready = poll(&wait, 1, timeout_ms < 0 ? kLookMs : timeout_ms);
        if (ready == 0 || (ready < 0 && errno == EINTR)) return kNoByte;
        unsigned char byte = 0;
        ssize_t got = read(STDIN_FILENO, &byte, 1);
        if (got == 1) return byte;
        if (got < 0 && errno == EINTR) return kNoByte;  // a signal: let the caller look at it
        return kEndOfInput;
    }
};

}  // namespace

std::unique_ptr<FrontEnd> make_plain_console() {
    return std::make_unique<PlainConsole>();
}

}  // namespace zobrik
