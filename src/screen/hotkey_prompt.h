// Questions on the bare screen, for when no box can be opened (no
// terminal, one smaller than 80 x 25, no memory for the window).
#pragma once

#include <cstdint>
#include <string>

namespace zobrik {

class Keyboard;
class Screen;

// One push button of a question.  Rows and columns are those of the
// interior of the question's box; the console form uses only the label.
struct Button {
    char label[14];       // terminated; at most 13 characters and at most label_width
    int16_t label_width;  // columns within which the label is centred
    int16_t row;          // interior row of the label
    int16_t column;       // interior column where the label area starts
    int16_t up_link;      // the button that Up selects (beyond the last: the last)
    int16_t down_link;    // the button that Down selects
};

// Asks the question of a dialog's buttons at the screen cursor, in 2 on 0:
// the title and the text ("\n\t\t%s\n%s\n\n"), then "Select: " and the
// labels ("Resume, Stop? ").  Reads one key with its echo and returns the
// position of its letter in `hotkeys` (letters in either case); any other
// key asks again on a new line.  No key cancels it.  When no key can come
// any more the answer is `stop_answer` (the dialog's "Stop" or "Exit
// program").
int16_t ask_choice(Screen& screen, Keyboard& keyboard, const Button* buttons, int16_t count,
                   const char* title, const char* text, const char* hotkeys, int16_t stop_answer);

// A field typed on the bare screen: the line up to Enter (or another key that
// ends a field), at most `length` characters, echoed as typed; Backspace takes
// back the last character, Esc the whole line.  `text` receives the line
// when one was typed (or Esc struck) and keeps its text after Enter alone.
// With `upper_case` letters are stored in upper case.  When no key can come
// any more the field comes back empty, as after Esc and Enter.  Returns the
// key that ended it.
int16_t read_console_field(Screen& screen, Keyboard& keyboard, int16_t length, std::string& text,
                           int16_t upper_case);

}  // namespace zobrik
