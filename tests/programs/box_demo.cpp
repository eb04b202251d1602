// Opens a framed, titled box with a drop shadow over some earlier output,
// waits for a key, closes the box and tells which key it was.  The terminal
// test drives it in tmux; without a terminal the box cannot open and it says so.
// Options: --pid FILE writes its process id there once the box is up;
// --exit-open prints a line and ends the program while the box is still open.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "base/text_format.h"
#include "platform/clock.h"
#include "platform/console_output.h"
#include "platform/front_end.h"
#include "platform/machine.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "windows/boxes.h"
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
    const std::unique_ptr<FrontEnd> front_end = open_console();
    Machine machine(*front_end);
    Screen screen(machine, system_clock());
    Keyboard keyboard(machine, screen);
    Desk desk(screen, keyboard);
    Console console(machine);
    for (int line = 1; line <= 12; ++line)
        console.write(format_text(
            "earlier output %02d: the quick brown fox jumps over the lazy dog\n", line));
    console.flush();

    enable_shadows(desk, 1, 6, 0, 0);
    Window* box = open_box(desk, 4, 20, 4, 36, kBoxTextFg, kBoxTextBg, kBoxFrameStyle, 7, 1,
                           " Demo Box ", kBoxTitleFg, kBoxTitleBg, "", 0, 0);
    if (!box) {
        console.write("no box could be opened\n");
        console.flush();
        return 3;
    }
    screen.hide_cursor();
    if (pid_path) {
        if (FILE* pid_file = std::fopen(pid_path, "w")) {
            std::fprintf(pid_file, "%d\n", static_cast<int>(getpid()));
            std::fclose(pid_file);
        }
    }
    window_locate(desk, 1, 1);
    window_printf(desk, box, 1, "%s", "Press a key to close this box.");
    const int16_t key = keyboard.get_key();
    if (exit_open) {
        console.write("printed while the box was open\n");
        console.flush();
        return 4;
    }
    const bool requested = keyboard.break_requested();
    close_window(desk, box);
    enable_shadows(desk, 0, 0, 0, 0);
    screen.normal_cursor();
    console.write(
        format_text("box closed by key %d%s\n", key, requested ? " with the break request" : ""));
    console.flush();
    return 0;
}
