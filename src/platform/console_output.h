// The console sink: the program's standard output (banner, headings,
// progress line, reports, summary, console questions), in order.
//
// Everything the program prints goes through one Console, so that it knows
// the column the output stands at (the progress line erases names back to
// one), and so that the machine's cells follow the output on a terminal (a
// box then opens over what was printed).  A test can capture the text.
#pragma once

#include <string>
#include <string_view>

namespace zobrik {

class Machine;

class Console {
  public:
    // Writes to the machine's front end (not owned; it must outlive the
    // console).  On a terminal the machine's cells mirror what is written.
    explicit Console(Machine& machine);

    void write(std::string_view text);
    // Sends what was written (before a question's answer is read).
    void flush();

    // True when standard output is a terminal.
    bool is_terminal() const;

    // Columns written since the last line end (tabs to the next multiple of 8).
    int column() const { return column_; }

    // On a terminal: erases everything written since the output stood at
    // `column` of its current line, and puts the cursor back there.  The text
    // must not have held a line end.  Elsewhere nothing can be erased, and
    // this does nothing.
    void erase_to(int column);

    // Text for standard error, with the questions (a fatal error's message,
    // kept after its box has gone); the cells do not follow it.
    void write_error(std::string_view text);

    // Tests: keeps the text in `capture` instead of writing it (nullptr ends
    // that), and says whether standard output counts as a terminal.
    void capture(std::string* capture);
    void set_terminal_for_test(bool is_terminal) { terminal_override_ = is_terminal ? 1 : 0; }

  private:
    void track(std::string_view text);
    void emit(std::string_view text);

    Machine& machine_;
    std::string* capture_ = nullptr;
    int terminal_override_ = -1;  // -1: ask the front end
    int column_ = 0;
};

}  // namespace zobrik
