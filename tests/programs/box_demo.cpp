// Opens a framed, titled box with a drop shadow over some earlier output,
// waits for a key, closes the box and tells which key it was.  The terminal
// test drives it in tmux; without a terminal the box cannot open and it says so.
// Options: --pid FILE writes its process id there once the box is up;
// --exit-open prints a line and ends the program while the box is still open.
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "dialogs/break_hooks.h"
#include "platform/front_end.h"
#include "screen/keyboard.h"
#include "windows/boxes.h"
#include "windows/cursor.h"
#include "windows/shadows.h"
#include "windows/window_print.h"

int main(int argc, char** argv) {
    using namespace zobrik;
    const char* pid_path = nullptr;
    bool exit_open = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--pid") == 0 && i + 1 < argc) pid_path = argv[++i];
        if (std::strcmp(argv[i], "--exit-open") == 0) exit_open = true;
    }
    start_console();
    install_break_hooks();
    for (int line = 1; line <= 12; ++line)
        std::printf("earlier output %02d: the quick brown fox jumps over the lazy dog\n", line);
    std::fflush(stdout);

    enable_shadows(1, 6, 0, 0);
    Window* box = open_box(4, 20, 4, 36, kBoxTextFg, kBoxTextBg, kBoxFrameStyle, 7, 1, " Demo Box ",
                           kBoxTitleFg, kBoxTitleBg, "", 0, 0);
    if (!box) {
        std::printf("no box could be opened\n");
        restore_break_hooks();
        return 3;
    }
    hide_cursor();
    if (pid_path) {
        if (FILE* pid_file = std::fopen(pid_path, "w")) {
            std::fprintf(pid_file, "%d\n", static_cast<int>(getpid()));
            std::fclose(pid_file);
        }
    }
    window_locate(1, 1);
    window_printf(box, 1, "%s", "Press a key to close this box.");
    int16_t key = get_key();
    if (exit_open) {
        std::printf("printed while the box was open\n");
        return 4;
    }
    bool requested = break_requested != 0;
    close_window(box);
    enable_shadows(0, 0, 0, 0);
    normal_cursor();
    std::printf("box closed by key %d%s\n", key, requested ? " with the break request" : "");
    restore_break_hooks();
    return 0;
}
