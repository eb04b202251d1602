// Standard output: the one way the program writes text to the screen
// outside its boxes (banner, headings, progress line, reports, summary,
// console questions).
//
// Everything goes through console_write, in order, so that the screen layer
// can mirror it (set_console_mirror) and so that the progress line can be
// erased where it stands.  Only the program's own formats are ever used with
// console_printf; text from outside is passed as an argument.
#pragma once

#include <string>
#include <string_view>

namespace zobrik {

void console_write(std::string_view text);
void console_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void console_flush();

// True when standard output is a terminal.
bool console_is_terminal();

// Columns written since the last line end (tabs to the next multiple of 8).
int console_column();

// On a terminal: erases everything written since the output stood at
// `column` of its current line, and puts the cursor back there.  The text
// must not have held a line end.  Elsewhere nothing can be erased, and this
// does nothing.
void console_erase_to(int column);

// What the screen layer is told, to keep its copy of the screen: every text
// written, after it reached standard output, and every erase (the column the
// output went back to).
struct ConsoleMirror {
    void (*write)(std::string_view text) = nullptr;
    void (*erase_to)(int column) = nullptr;
};
void set_console_mirror(ConsoleMirror mirror);

// Test seam: keep the text in memory instead of writing it (nullptr ends
// that), and pretend that standard output is, or is not, a terminal.
void set_console_capture(std::string* capture);
void set_console_terminal_for_test(int is_terminal);  // -1 asks the system again

}  // namespace zobrik
